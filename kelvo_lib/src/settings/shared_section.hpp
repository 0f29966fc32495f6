#pragma once

// Reading the `shared` section.

#include <string_view>

#include "kelvo_lib/src/settings/shared_settings.hpp"
#include "kelvo_lib/src/settings/yaml_fields.hpp"
#include "platform/yaml/reader.hpp"

namespace kelvo_lib {

enum class SharedField {
  KelvoDirectory,
  RuntimeDirectory,
  AliasFile,
  Host,
  Port,
  PidPath,
  DaemonCert,
  DaemonKey,
  SharedSecretPath,
  Other,
};

SharedField identify_shared_field(std::string_view key);

// The mapping's start already taken.
YamlResult<SharedSettings> shared_visit_map(platform::yaml::Reader& reader);
// The value of a `shared` key: a null gives the defaults.
YamlResult<SharedSettings> deserialize_shared_settings(platform::yaml::Reader& reader);

}  // namespace kelvo_lib
