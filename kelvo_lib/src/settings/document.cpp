#include "settings/document.hpp"

#include <array>

#include "settings/client_section.hpp"
#include "settings/daemon_section.hpp"
#include "settings/shared_section.hpp"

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
    while (true) {
      auto next = inside.peek();
      if (!next) {
        return platform::Unexpected{std::move(next).error()};
      }
      if ((*next)->kind == EventKind::MappingEnd) {
        static_cast<void>(inside.next());  // the end just looked at
        return profiles;
      }
      platform::yaml::Position name_position = (*next)->position;
      auto name = platform::yaml::read_key(inside);
      if (!name) {
        return platform::Unexpected{std::move(name).error()};
      }
      auto profile = read_section<ProfileSettings>(inside, profile_visit_map);
      if (!profile) {
        return platform::Unexpected{std::move(profile).error()};
      }
      // Names that differ only in their tag get past the reader's check of repeated keys.
      if (!profiles.emplace(*name, std::move(profile).value()).second) {
        return platform::Unexpected{
            platform::yaml::error_at("repeated mapping key `" + *name + "`", name_position)};
      }
    }
  });
}

// The value of a section key, read into the section.
YamlResult<void> read_into(Reader& reader, ClientSettings& client) {
  return store(deserialize_client_settings(reader), client);
}
YamlResult<void> read_into(Reader& reader, DaemonSettings& daemon) {
  return store(deserialize_daemon_settings(reader), daemon);
}
YamlResult<void> read_into(Reader& reader, SharedSettings& shared) {
  return store(deserialize_shared_settings(reader), shared);
}

}  // namespace

SettingsField identify_settings_field(std::string_view key) {
  return identify_field<SettingsField>(key, kSettingsNames);
}

ProfileField identify_profile_field(std::string_view key) {
  return identify_field<ProfileField>(key, kProfileNames);
}

YamlResult<Settings> settings_visit_map(Reader& reader) {
  Settings settings;
  auto visited = visit_map<SettingsField>(reader, kSettingsNames, [&](SettingsField field) {
    switch (field) {
      case SettingsField::Client:
        return read_into(reader, settings.client);
      case SettingsField::Daemon:
        return read_into(reader, settings.daemon);
      case SettingsField::Shared:
        return read_into(reader, settings.shared);
      case SettingsField::Profiles:
        return store(read_profiles_map(reader), settings.profiles);
      case SettingsField::Other:
        break;
    }
    return YamlResult<void>{};
  });
  if (!visited) {
    return platform::Unexpected{std::move(visited).error()};
  }
  return settings;
}

YamlResult<ProfileSettings> profile_visit_map(Reader& reader) {
  ProfileSettings profile;
  auto visited = visit_map<ProfileField>(reader, kProfileNames, [&](ProfileField field) {
    switch (field) {
      case ProfileField::Client:
        return read_into(reader, profile.client);
      case ProfileField::Daemon:
        return read_into(reader, profile.daemon);
      case ProfileField::Shared:
        return read_into(reader, profile.shared);
      case ProfileField::Other:
        break;
    }
    return YamlResult<void>{};
  });
  if (!visited) {
    return platform::Unexpected{std::move(visited).error()};
  }
  return profile;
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
