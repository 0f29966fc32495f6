#pragma once

// How a finished task ended.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "kelvo_lib/src/task/name_formatter.hpp"
#include "platform/debug/formatter.hpp"

namespace kelvo_lib {

struct TaskResult {
  struct Success {
    friend bool operator==(const Success&, const Success&) = default;
  };
  struct Failed {
    std::int32_t exit_code = 0;
    friend bool operator==(const Failed&, const Failed&) = default;
  };
  struct FailedToSpawn {
    std::string reason;
    friend bool operator==(const FailedToSpawn&, const FailedToSpawn&) = default;
  };
  struct Killed {
    friend bool operator==(const Killed&, const Killed&) = default;
  };
  struct Errored {
    friend bool operator==(const Errored&, const Errored&) = default;
  };
  struct DependencyFailed {
    friend bool operator==(const DependencyFailed&, const DependencyFailed&) = default;
  };
  using Kind = std::variant<Success, Failed, FailedToSpawn, Killed, Errored, DependencyFailed>;

  // The variants' names, in the order of Kind: in messages and in debug texts.
  static constexpr std::array<std::string_view, std::variant_size_v<Kind>> kNames{
      "Success", "Failed", "FailedToSpawn", "Killed", "Errored", "DependencyFailed"};

  Kind kind;

  // The variant's name alone: "Failed", never the exit code.
  std::string_view name() const;

  friend bool operator==(const TaskResult&, const TaskResult&) = default;
};

// Success, Failed(2), FailedToSpawn("reason")
void debug_fmt(platform::debug::Formatter& f, const TaskResult& result);

}  // namespace kelvo_lib

template <>
struct fmt::formatter<kelvo_lib::TaskResult> : kelvo_lib::NameFormatter<kelvo_lib::TaskResult> {};
