#pragma once

// Which characters a debug text shows as they stand.

namespace platform::debug {

// False for controls, format characters, surrogates, private-use and unassigned code points,
// line and paragraph separators and every space separator but the blank, by the general
// categories of the Unicode Character Database.
bool is_printable(char32_t code_point);

}  // namespace platform::debug
