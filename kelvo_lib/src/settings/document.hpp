#pragma once

// Reading the settings document: the top-level mapping and the profiles.

#include <string_view>

#include "kelvo_lib/src/settings/settings.hpp"
#include "kelvo_lib/src/settings/yaml_fields.hpp"
#include "platform/yaml/input.hpp"
#include "platform/yaml/options.hpp"
#include "platform/yaml/reader.hpp"

namespace kelvo_lib {

enum class SettingsField { Client, Daemon, Shared, Profiles, Other };
enum class ProfileField { Client, Daemon, Shared, Other };

SettingsField identify_settings_field(std::string_view key);
// "profiles" inside a profile is an other key: profiles do not nest.
ProfileField identify_profile_field(std::string_view key);

// The limits with which the settings file is read.
inline constexpr platform::yaml::ReaderOptions kSettingsReaderOptions{};

// Reads one document: a null document gives the default Settings, otherwise the top node must
// be a mapping; a second document is refused.
YamlResult<Settings> read_settings_document(const platform::yaml::ByteSource& input,
                                            const platform::yaml::ReaderOptions& options);

// The mapping's start already taken.
YamlResult<Settings> settings_visit_map(platform::yaml::Reader& reader);
YamlResult<ProfileSettings> profile_visit_map(platform::yaml::Reader& reader);

}  // namespace kelvo_lib
