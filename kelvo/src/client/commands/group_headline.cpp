#include "kelvo/src/client/commands/group_headline.hpp"

#include <fmt/format.h>

#include "platform/os/text_style.hpp"

namespace kelvo {
namespace {

using kelvo_lib::GroupStatus;

std::string status_word(const OutputStyle& style, GroupStatus status) {
  switch (status) {
    case GroupStatus::Running:
      return style_text(style, "running", Color::Green);
    case GroupStatus::Paused:
      return style_text(style, "paused", Color::Yellow);
    case GroupStatus::Reset:
      return style_text(style, "resetting", Color::Red);
  }
  return {};
}

// Bold with no colour; dark mode plays no part.
std::string bold(const OutputStyle& style, const std::string& text) {
  return style.enabled ? platform::os::paint_text(text, {.foreground = {}, .bold = true}) : text;
}

}  // namespace

std::string group_headline(const std::string& name, const kelvo_lib::Group& group,
                           const OutputStyle& style) {
  const std::string title = bold(style, fmt::format("Group \"{}\"", name));
  return fmt::format("{} ({} parallel): {}", title, group.parallel_tasks,
                     status_word(style, group.status));
}

}  // namespace kelvo
