#pragma once

// Reading the `client` section.

#include <string_view>

#include "kelvo_lib/src/settings/client_settings.hpp"
#include "kelvo_lib/src/settings/yaml_fields.hpp"
#include "platform/yaml/reader.hpp"

namespace kelvo_lib {

enum class ClientField {
  RestartInPlace,
  ReadLocalLogs,
  ShowConfirmationQuestions,
  EditMode,
  ShowExpandedAliases,
  DarkMode,
  MaxStatusLines,
  StatusTimeFormat,
  StatusDatetimeFormat,
  Other,
};

ClientField identify_client_field(std::string_view key);

// The mapping's start already taken.
YamlResult<ClientSettings> client_visit_map(platform::yaml::Reader& reader);
// The value of a `client` key: a null gives the defaults.
YamlResult<ClientSettings> deserialize_client_settings(platform::yaml::Reader& reader);
// "toml" or "files" exactly; any other text, a null form included, is an unknown variant.
YamlResult<EditMode> deserialize_edit_mode(platform::yaml::Reader& reader);

}  // namespace kelvo_lib
