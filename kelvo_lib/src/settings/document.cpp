#include "kelvo_lib/src/settings/document.hpp"

#include <array>

#include "kelvo_lib/src/settings/client_section.hpp"
#include "kelvo_lib/src/settings/daemon_section.hpp"
#include "kelvo_lib/src/settings/shared_section.hpp"

namespace kelvo_lib {
namespace {

using platform::yaml::EventKind;
using platform::yaml::Reader;

constexpr std::array<std::string_view, 4> kSettingsNames = {"client", "daemon", "shared",
                                                            "profiles"};
constexpr std::array<std::string_view, 3> kProfileNames = {"client", "daemon", "shared"};

using Profiles = std::unordered_map<std::string, ProfileSettings>;

// A null gives no profiles; otherwise a mapping from name to profile, a null profile standing
// for every default.
YamlResult<Profiles> read_profiles_map(Reader& reader) {
  return read_section<Profiles>(reader, [](Reader& inside) -> YamlResult<Profiles> {
    Profiles profiles;
    auto read = for_each_entry(
        inside, [&](const std::string& name, platform::yaml::Position name_position) {
          auto profile = read_section<ProfileSettings>(inside, profile_visit_map);
          if (!profile) {
            return YamlResult<void>(platform::Unexpected{std::move(profile).error()});
          }
          // Names that differ only in their tag get past the reader's check of repeated keys.
          if (!profiles.emplace(name, std::move(profile).value()).second) {
            return YamlResult<void>(platform::Unexpected{
                platform::yaml::error_at("repeated mapping key `" + name + "`", name_position)});
          }
          return YamlResult<void>{};
        });
    if (!read) {
      return platform::Unexpected{std::move(read).error()};
    }
    return profiles;
  });
}

// The value of a `client`, `daemon` or `shared` key, read into the record holding the three.
template <typename Field, typename Record>
YamlResult<void> read_section_field(Reader& reader, Field field, Record& record) {
  switch (field) {
    case Field::Client:
      return store(deserialize_client_settings(reader), record.client);
    case Field::Daemon:
      return store(deserialize_daemon_settings(reader), record.daemon);
    case Field::Shared:
      return store(deserialize_shared_settings(reader), record.shared);
    default:
      return {};
  }
}

}  // namespace

SettingsField identify_settings_field(std::string_view key) {
  return identify_field<SettingsField>(key, kSettingsNames);
}

ProfileField identify_profile_field(std::string_view key) {
  return identify_field<ProfileField>(key, kProfileNames);
}

YamlResult<Settings> settings_visit_map(Reader& reader) {
  return visit_map<SettingsField, Settings>(
      reader, kSettingsNames, [&](SettingsField field, Settings& settings) {
        if (field == SettingsField::Profiles) {
          return store(read_profiles_map(reader), settings.profiles);
        }
        return read_section_field(reader, field, settings);
      });
}

YamlResult<ProfileSettings> profile_visit_map(Reader& reader) {
  return visit_map<ProfileField, ProfileSettings>(
      reader, kProfileNames, [&](ProfileField field, ProfileSettings& profile) {
        return read_section_field(reader, field, profile);
      });
}

YamlResult<Settings> read_settings_document(const platform::yaml::ByteSource& input,
                                            const platform::yaml::ReaderOptions& options) {
  auto reader = Reader::open(input, options);
  if (!reader) {
    return platform::Unexpected{std::move(reader).error()};
  }
  auto settings = read_section<Settings>(**reader, settings_visit_map);
  if (!settings) {
    return settings;
  }
  if (auto finished = (*reader)->finish(); !finished) {
    return platform::Unexpected{std::move(finished).error()};
  }
  return settings;
}

}  // namespace kelvo_lib
