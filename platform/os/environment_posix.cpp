#include <cstdlib>
#include <cstring>

#include "platform/os/environment.hpp"

extern char** environ;

namespace platform::os {

std::vector<std::pair<std::string, std::string>> environment_variables() {
  std::vector<std::pair<std::string, std::string>> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const char* separator = std::strchr(*entry, '=');
    if (separator == nullptr)
      continue;
    variables.emplace_back(std::string(*entry, static_cast<std::size_t>(separator - *entry)),
                           std::string(separator + 1));
  }
  return variables;
}

std::optional<std::string> environment_variable(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr)
    return std::nullopt;
  return std::string(value);
}

void set_environment_variable(std::string_view name, const std::optional<std::string>& value) {
  const std::string name_text(name);
  if (value) {
    ::setenv(name_text.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name_text.c_str());
  }
}

}  // namespace platform::os
