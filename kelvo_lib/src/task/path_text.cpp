#include "kelvo_lib/src/task/path_text.hpp"

#include "platform/os/path_text.hpp"

namespace kelvo_lib {

platform::Expected<std::string, EncodeError> path_text(const std::filesystem::path& path) {
  auto text = platform::os::path_to_unicode(path);
  if (!text) {
    return platform::Unexpected{EncodeError{"path contains invalid UTF-8 characters"}};
  }
  return std::move(*text);
}

}  // namespace kelvo_lib
