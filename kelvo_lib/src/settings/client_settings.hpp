#pragma once

// The `client` section of the settings file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo_lib {

// How tasks are laid out for the editor: one TOML file for all, or one directory per task.
enum class EditMode { Toml, Files };

// The texts that name the values of EditMode in the settings file, in the enum's order.
inline constexpr std::string_view kEditModeNames[] = {"toml", "files"};

// Exact, case-sensitive lookup of an EditMode name.
std::optional<EditMode> edit_mode_from_name(std::string_view name);

struct ClientSettings {
  bool restart_in_place = false;
  bool read_local_logs = true;
  bool show_confirmation_questions = false;
  EditMode edit_mode = EditMode::Toml;
  bool show_expanded_aliases = false;
  bool dark_mode = false;
  std::optional<std::uint64_t> max_status_lines;
  std::string status_time_format = "%H:%M:%S";
  std::string status_datetime_format = "%Y-%m-%d\n%H:%M:%S";

  friend bool operator==(const ClientSettings&, const ClientSettings&) = default;
};

}  // namespace kelvo_lib
