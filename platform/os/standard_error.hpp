#pragma once

// Standard error as the program writes its messages on it: each text at once and whole, after
// the output printed before it.

#include <string_view>

namespace platform::os {

// Writes out standard output first (settle_standard_output), so that where both streams show on
// one terminal the text follows the output printed before it; then writes the text on standard
// error in one call. A failure to write standard error is ignored, there being nowhere left to
// tell it.
void print_standard_error(std::string_view text);

}  // namespace platform::os
