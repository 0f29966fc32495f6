#include "kelvo_lib/src/settings/client_settings.hpp"

namespace kelvo_lib {

std::optional<EditMode> edit_mode_from_name(std::string_view name) {
  if (name == kEditModeNames[0]) {
    return EditMode::Toml;
  }
  if (name == kEditModeNames[1]) {
    return EditMode::Files;
  }
  return std::nullopt;
}

}  // namespace kelvo_lib
