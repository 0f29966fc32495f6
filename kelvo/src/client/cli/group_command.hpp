#pragma once

// The sub-subcommand given under `group`.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/debug/formatter.hpp"

namespace kelvo {

struct GroupCommand {
  struct Add {
    std::string name;
    std::optional<std::uint64_t> parallel;
    friend bool operator==(const Add&, const Add&) = default;
  };
  struct Remove {
    std::string name;
    friend bool operator==(const Remove&, const Remove&) = default;
  };

  std::variant<Add, Remove> value;
  friend bool operator==(const GroupCommand&, const GroupCommand&) = default;
};

void debug_fmt(platform::debug::Formatter& f, const GroupCommand& command);

}  // namespace kelvo
