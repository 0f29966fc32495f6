#pragma once

// Paths as text. A POSIX path is bytes; a Windows path is UTF-16 that may hold unpaired
// surrogates. Code that shows, sends or stores a path goes through these conversions, so that
// neither form leaks into it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::debug {
class Formatter;
}

namespace platform::os {

// The path that a text names: UTF-8 text, or system text (see utf16.hpp) from the command line or
// the environment.
std::filesystem::path path_from_text(std::string_view text);
// The same; where the path holds system text as it is (POSIX), it takes over the text's buffer.
std::filesystem::path path_from_text(std::string&& text);
// The same for a C string, which the two above would both take.
inline std::filesystem::path path_from_text(const char* text) {
  return path_from_text(std::string_view(text));
}

// The path as system text; path_from_text gives the same path back.
std::string path_to_text(const std::filesystem::path& path);

// The path as UTF-8 text, or none when it is not valid Unicode (POSIX: bytes that are not valid
// UTF-8; Windows: an unpaired surrogate).
std::optional<std::string> path_to_unicode(const std::filesystem::path& path);

// The path as UTF-8 text with each part that is not valid Unicode replaced by U+FFFD.
std::string path_to_lossy_text(const std::filesystem::path& path);

// The quoted debug form: in double quotes, escaped as a text (so each backslash doubled); a byte
// that is not valid UTF-8 shows as \xNN, an unpaired surrogate as \u{d800}.
std::string quote_path(const std::filesystem::path& path);

// A path as a field of a debug text, shown in its quoted debug form.
struct DebugPath {
  const std::filesystem::path& path;
};
void debug_fmt(debug::Formatter& f, const DebugPath& value);

}  // namespace platform::os
