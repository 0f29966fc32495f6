#include "platform/debug/formatter.hpp"
#include "platform/os/path_text.hpp"
#include "platform/text/utf8.hpp"

namespace platform::os {

std::filesystem::path path_from_text(std::string_view text) {
  return path_from_text(std::string(text));
}

std::filesystem::path path_from_text(std::string&& text) {
  return std::filesystem::path(std::move(text));
}

std::string path_to_text(const std::filesystem::path& path) {
  return path.native();
}

std::optional<std::string> path_to_unicode(const std::filesystem::path& path) {
  if (!utf8::is_valid(path.native()))
    return std::nullopt;
  return path.native();
}

std::string path_to_lossy_text(const std::filesystem::path& path) {
  return utf8::to_lossy(path.native());
}

std::string quote_path(const std::filesystem::path& path) {
  return debug::quote(path.native());
}

}  // namespace platform::os
