#include "kelvo_lib/src/message/request_actions.hpp"

namespace kelvo_lib {

using platform::debug::Formatter;
using platform::debug::StructBuilder;
using platform::debug::TupleBuilder;
using platform::debug::Verbatim;

std::string_view name(Signal signal) {
  static constexpr std::string_view kNames[] = {"SigInt", "SigKill", "SigTerm", "SigCont",
                                                "SigStop"};
  return kNames[static_cast<int>(signal)];
}

void debug_fmt(Formatter& f, Signal signal) {
  f.write(name(signal));
}

std::string_view name(ShutdownMode mode) {
  return mode == ShutdownMode::Emergency ? "Emergency" : "Graceful";
}

void debug_fmt(Formatter& f, ShutdownMode mode) {
  f.write(name(mode));
}

std::string_view EnvChange::name() const {
  return std::holds_alternative<Set>(kind) ? "Set" : "Unset";
}

void debug_fmt(Formatter& f, const EnvChange& change) {
  StructBuilder builder(f, change.name());
  if (const auto* set = std::get_if<EnvChange::Set>(&change.kind)) {
    builder.field("task_id", set->task_id)
        .field("key", set->key)
        .field("value", Verbatim{"<redacted>"});
  } else {
    const auto& unset = std::get<EnvChange::Unset>(change.kind);
    builder.field("task_id", unset.task_id).field("key", unset.key);
  }
  builder.finish();
}

std::string_view GroupAction::name() const {
  static constexpr std::string_view kNames[] = {"Add", "Remove", "List"};
  static_assert(std::size(kNames) == std::variant_size_v<Kind>);
  return kNames[kind.index()];
}

void debug_fmt(Formatter& f, const GroupAction& action) {
  if (const auto* add = std::get_if<GroupAction::Add>(&action.kind)) {
    StructBuilder(f, action.name())
        .field("name", add->name)
        .field("parallel_tasks", add->parallel_tasks)
        .finish();
  } else if (const auto* remove = std::get_if<GroupAction::Remove>(&action.kind)) {
    TupleBuilder(f, action.name()).field(remove->name).finish();
  } else {
    f.write(action.name());
  }
}

std::string_view ResetScope::name() const {
  return std::holds_alternative<All>(kind) ? "All" : "Groups";
}

void debug_fmt(Formatter& f, const ResetScope& scope) {
  if (const auto* groups = std::get_if<ResetScope::Groups>(&scope.kind)) {
    TupleBuilder(f, scope.name()).field(groups->names).finish();
  } else {
    f.write(scope.name());
  }
}

}  // namespace kelvo_lib
