#pragma once

// How many terminal columns text takes: wide characters two, combining marks and controls none,
// everything else (invalid UTF-8 bytes too) one. The same on every locale.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::table {

std::size_t display_width(char32_t code_point);
std::size_t display_width(std::string_view text);

// The longest prefix of `text` no wider than `width`; marks that combine with its last
// character stay with it.
std::string_view prefix_within(std::string_view text, std::size_t width);

// The line broken into pieces no wider than `width` (at least 1): at spaces where it can, inside
// a word that is wider than a whole piece. A line that fits comes back unchanged.
std::vector<std::string> wrap_to_width(std::string_view line, std::size_t width);

}  // namespace platform::table
