#pragma once

// The `shared` section of the settings file: where the daemon listens and keeps its files.

#include <filesystem>
#include <optional>
#include <string>

namespace kelvo_lib {

struct SharedSettings {
  // Paths hold the configured text unchanged; a leading "~" is expanded only when a path is
  // derived from them (settings/paths.hpp).
  std::optional<std::filesystem::path> kelvo_directory;
  std::optional<std::filesystem::path> runtime_directory;
  std::optional<std::filesystem::path> alias_file;
  std::string host = "127.0.0.1";
  // Kept as written: leading zeros and non-digits are the connection's business.
  std::string port = "6924";
  std::optional<std::filesystem::path> pid_path;
  std::optional<std::filesystem::path> daemon_cert;
  std::optional<std::filesystem::path> daemon_key;
  std::optional<std::filesystem::path> shared_secret_path;

  friend bool operator==(const SharedSettings&, const SharedSettings&) = default;
};

}  // namespace kelvo_lib
