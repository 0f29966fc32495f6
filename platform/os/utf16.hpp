#pragma once

// UTF-16 as the Windows API hands it over, which may hold unpaired surrogates, and its UTF-8 forms.
//
// System text is the byte-string form that the program passes around for command-line arguments,
// environment values and paths: on POSIX the bytes as the system gives them; from UTF-16 the UTF-8
// form in which an unpaired surrogate keeps the three bytes its code point would have (ED A0 80
// for U+D800). The round trip loses nothing, and the text is valid UTF-8 exactly when the UTF-16
// was valid Unicode.

#include <optional>
#include <string>
#include <string_view>

namespace platform::utf16 {

std::string to_system_text(std::u16string_view units);

// Back from system text; every other sequence that is not valid UTF-8 becomes U+FFFD.
std::u16string from_system_text(std::string_view text);

// The UTF-8 text, or none when the units hold an unpaired surrogate.
std::optional<std::string> to_utf8(std::u16string_view units);

// The UTF-8 text with each unpaired surrogate replaced by U+FFFD.
std::string to_utf8_lossy(std::u16string_view units);

// The quoted debug form (see debug::quote), with an unpaired surrogate shown as \u{d800}.
std::string quote(std::u16string_view units);

}  // namespace platform::utf16
