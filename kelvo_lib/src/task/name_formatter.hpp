#pragma once

// Formats a value by its name(), with the caller's width, alignment and precision applied as for
// any plain text.

#include <fmt/format.h>
#include <string_view>

namespace kelvo_lib {

template <typename T>
struct NameFormatter : fmt::formatter<std::string_view> {
  template <typename FormatContext>
  auto format(const T& value, FormatContext& ctx) const {
    return fmt::formatter<std::string_view>::format(value.name(), ctx);
  }
};

}  // namespace kelvo_lib
