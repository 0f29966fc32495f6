#include "platform/os/path_text.hpp"
#include "platform/os/utf16.hpp"

namespace platform::os {
namespace {

// wchar_t holds UTF-16 code units on Windows.
std::u16string_view units(const std::filesystem::path& path) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  return {reinterpret_cast<const char16_t*>(path.native().data()), path.native().size()};
}

}  // namespace

std::filesystem::path path_from_text(std::string_view text) {
  const std::u16string wide = utf16::from_system_text(text);
  return std::filesystem::path(std::wstring(wide.begin(), wide.end()));
}

std::filesystem::path path_from_text(std::string&& text) {
  return path_from_text(std::string_view(text));
}

std::string path_to_text(const std::filesystem::path& path) {
  return utf16::to_system_text(units(path));
}

std::optional<std::string> path_to_unicode(const std::filesystem::path& path) {
  return utf16::to_utf8(units(path));
}

std::string path_to_lossy_text(const std::filesystem::path& path) {
  return utf16::to_utf8_lossy(units(path));
}

std::string quote_path(const std::filesystem::path& path) {
  return utf16::quote(units(path));
}

}  // namespace platform::os
