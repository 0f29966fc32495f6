#pragma once

#include <string_view>

namespace kelvo {

// The text without the characters of the Unicode White_Space property at either
// end.
std::string_view trim_unicode_white_space(std::string_view text);

}  // namespace kelvo
