#pragma once

// Reading the `daemon` section.

#include <string_view>

#include "kelvo_lib/src/settings/daemon_settings.hpp"
#include "kelvo_lib/src/settings/yaml_fields.hpp"
#include "platform/yaml/reader.hpp"

namespace kelvo_lib {

enum class DaemonField {
  PauseGroupOnFailure,
  PauseAllOnFailure,
  CompressStateFile,
  Callback,
  EnvVars,
  CallbackLogLines,
  ShellCommand,
  Other,
};

DaemonField identify_daemon_field(std::string_view key);

// The mapping's start already taken.
YamlResult<DaemonSettings> daemon_visit_map(platform::yaml::Reader& reader);
// The value of a `daemon` key: a null gives the defaults.
YamlResult<DaemonSettings> deserialize_daemon_settings(platform::yaml::Reader& reader);

}  // namespace kelvo_lib
