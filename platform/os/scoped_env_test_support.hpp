#pragma once

// Sets or removes environment variables for the lifetime of the guard and restores their former
// values afterwards. For tests; the environment is process-wide, so not thread-safe.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/os/environment.hpp"

namespace platform::os {

class ScopedEnv {
 public:
  ScopedEnv() = default;
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      set_environment_variable(it->first, it->second);
    }
  }

  // An absent value removes the variable.
  ScopedEnv& set(const std::string& name, const std::optional<std::string>& value) {
    saved_.emplace_back(name, environment_variable(name));
    set_environment_variable(name, value);
    return *this;
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace platform::os
