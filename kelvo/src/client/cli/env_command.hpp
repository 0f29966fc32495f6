#pragma once

// The sub-subcommand given under `env`.

#include <cstdint>
#include <string>
#include <variant>

#include "platform/debug/formatter.hpp"

namespace kelvo {

struct EnvCommand {
  struct Set {
    std::uint64_t task_id = 0;
    std::string key;
    std::string value;
    friend bool operator==(const Set&, const Set&) = default;
  };
  struct Unset {
    std::uint64_t task_id = 0;
    std::string key;
    friend bool operator==(const Unset&, const Unset&) = default;
  };

  std::variant<Set, Unset> value;
  friend bool operator==(const EnvCommand&, const EnvCommand&) = default;
};

// The value of `set` shows as <redacted>: debug texts go into log events, where environment
// values never appear.
void debug_fmt(platform::debug::Formatter& f, const EnvCommand& command);

}  // namespace kelvo
