#pragma once

// One cell of a table: its text (lines separated by "\n") and how it is styled.

#include <string>

#include "platform/os/text_style.hpp"

namespace platform::table {

struct Cell {
  std::string text;
  os::TextStyle style;

  friend bool operator==(const Cell&, const Cell&) = default;
};

}  // namespace platform::table
