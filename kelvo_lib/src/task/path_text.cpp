#include "task/path_text.hpp"

#include "platform/os/utf8.hpp"

namespace kelvo_lib {

void debug_fmt(platform::debug::Formatter& f, const EncodeError& error) {
  platform::debug::TupleBuilder(f, "Value").field(error.message).finish();
}

platform::Expected<std::string_view, EncodeError> path_text(const std::filesystem::path& path) {
  const std::string& bytes = path.native();
  if (!platform::utf8::is_valid(bytes)) {
    return platform::Unexpected{EncodeError{"path contains invalid UTF-8 characters"}};
  }
  return std::string_view(bytes);
}

}  // namespace kelvo_lib
