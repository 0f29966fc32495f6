#pragma once

// Which tasks a request addresses.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/debug/formatter.hpp"

namespace kelvo_lib {

struct TaskSelection {
  struct TaskIds {
    std::vector<std::uint64_t> ids;
    friend bool operator==(const TaskIds&, const TaskIds&) = default;
  };
  struct Group {
    std::string name;
    friend bool operator==(const Group&, const Group&) = default;
  };
  struct All {
    friend bool operator==(const All&, const All&) = default;
  };
  using Kind = std::variant<TaskIds, Group, All>;

  Kind kind;

  std::string_view name() const;

  friend bool operator==(const TaskSelection&, const TaskSelection&) = default;
};

// TaskIds([1, 2]), Group("default"), All
void debug_fmt(platform::debug::Formatter& f, const TaskSelection& selection);

}  // namespace kelvo_lib
