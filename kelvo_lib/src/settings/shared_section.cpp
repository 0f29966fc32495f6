#include "kelvo_lib/src/settings/shared_section.hpp"

#include <array>

#include "platform/os/path_text.hpp"

namespace kelvo_lib {
namespace {

constexpr std::array<std::string_view, 9> kSharedNames = {
    "kelvo_directory", "runtime_directory", "alias_file",        "host", "port", "pid_path",
    "daemon_cert",     "daemon_key",        "shared_secret_path"};

YamlResult<void> read_path(platform::yaml::Reader& reader,
                           std::optional<std::filesystem::path>& target) {
  auto text = platform::yaml::read_optional_text(reader);
  if (!text) {
    return platform::Unexpected{std::move(text).error()};
  }
  if (*text) {
    target = platform::os::path_from_text(**text);
  } else {
    target.reset();
  }
  return {};
}

}  // namespace

SharedField identify_shared_field(std::string_view key) {
  return identify_field<SharedField>(key, kSharedNames);
}

YamlResult<SharedSettings> shared_visit_map(platform::yaml::Reader& reader) {
  return visit_map<SharedField, SharedSettings>(
      reader, kSharedNames, [&](SharedField field, SharedSettings& shared) {
        switch (field) {
          case SharedField::KelvoDirectory:
            return read_path(reader, shared.kelvo_directory);
          case SharedField::RuntimeDirectory:
            return read_path(reader, shared.runtime_directory);
          case SharedField::AliasFile:
            return read_path(reader, shared.alias_file);
          case SharedField::Host:
            return store(platform::yaml::read_text(reader), shared.host);
          case SharedField::Port:
            return store(platform::yaml::read_text(reader), shared.port);
          case SharedField::PidPath:
            return read_path(reader, shared.pid_path);
          case SharedField::DaemonCert:
            return read_path(reader, shared.daemon_cert);
          case SharedField::DaemonKey:
            return read_path(reader, shared.daemon_key);
          case SharedField::SharedSecretPath:
            return read_path(reader, shared.shared_secret_path);
          case SharedField::Other:
            break;
        }
        return YamlResult<void>{};
      });
}

YamlResult<SharedSettings> deserialize_shared_settings(platform::yaml::Reader& reader) {
  return read_section<SharedSettings>(reader, shared_visit_map);
}

}  // namespace kelvo_lib
