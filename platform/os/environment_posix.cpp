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

}  // namespace platform::os
