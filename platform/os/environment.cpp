#include "platform/os/environment.hpp"

#include "platform/text/utf8.hpp"

namespace platform::os {

std::optional<std::string> unicode_environment_variable(std::string_view name) {
  std::optional<std::string> value = environment_variable(name);
  if (value && !utf8::is_valid(*value))
    return std::nullopt;
  return value;
}

}  // namespace platform::os
