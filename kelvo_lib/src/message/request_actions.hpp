#pragma once

// The small enumerations that request payloads carry: signals, environment changes, group
// actions, reset scopes and shutdown modes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/debug/formatter.hpp"

namespace kelvo_lib {

enum class Signal { SigInt, SigKill, SigTerm, SigCont, SigStop };
std::string_view name(Signal signal);
void debug_fmt(platform::debug::Formatter& f, Signal signal);

enum class ShutdownMode { Emergency, Graceful };
std::string_view name(ShutdownMode mode);
void debug_fmt(platform::debug::Formatter& f, ShutdownMode mode);

struct EnvChange {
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
  using Kind = std::variant<Set, Unset>;

  Kind kind;

  std::string_view name() const;

  friend bool operator==(const EnvChange&, const EnvChange&) = default;
};

// Set { task_id: 1, key: "PATH", value: <redacted> }: debug texts end up in log events, where
// environment values never appear.
void debug_fmt(platform::debug::Formatter& f, const EnvChange& change);

struct GroupAction {
  struct Add {
    std::string name;
    std::optional<std::uint64_t> parallel_tasks;
    friend bool operator==(const Add&, const Add&) = default;
  };
  struct Remove {
    std::string name;
    friend bool operator==(const Remove&, const Remove&) = default;
  };
  struct List {
    friend bool operator==(const List&, const List&) = default;
  };
  using Kind = std::variant<Add, Remove, List>;

  Kind kind;

  std::string_view name() const;

  friend bool operator==(const GroupAction&, const GroupAction&) = default;
};

// Add { name: "x", parallel_tasks: None }, Remove("x"), List
void debug_fmt(platform::debug::Formatter& f, const GroupAction& action);

struct ResetScope {
  struct All {
    friend bool operator==(const All&, const All&) = default;
  };
  struct Groups {
    std::vector<std::string> names;
    friend bool operator==(const Groups&, const Groups&) = default;
  };
  using Kind = std::variant<All, Groups>;

  Kind kind;

  std::string_view name() const;

  friend bool operator==(const ResetScope&, const ResetScope&) = default;
};

// All, Groups(["a", "b"])
void debug_fmt(platform::debug::Formatter& f, const ResetScope& scope);

}  // namespace kelvo_lib
