#pragma once

// The `daemon` section of the settings file. The client reads it because it shares the file with
// the daemon; it uses only `env_vars` and `shell_command` itself (for the editor launch).

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kelvo_lib {

struct DaemonSettings {
  bool pause_group_on_failure = false;
  bool pause_all_on_failure = false;
  bool compress_state_file = false;
  std::optional<std::string> callback;
  std::unordered_map<std::string, std::string> env_vars;
  std::uint64_t callback_log_lines = 10;
  std::optional<std::vector<std::string>> shell_command;

  friend bool operator==(const DaemonSettings&, const DaemonSettings&) = default;
};

}  // namespace kelvo_lib
