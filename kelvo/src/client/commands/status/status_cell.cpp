#include "kelvo/src/client/commands/status/status_cell.hpp"

#include <fmt/format.h>

namespace kelvo {
namespace {

using kelvo_lib::TaskResult;
using kelvo_lib::TaskStatus;

struct Look {
  std::string text;
  Color color;
};

Look result_look(const TaskResult& result) {
  struct Visitor {
    Look operator()(const TaskResult::Success&) const { return {"Success", Color::Green}; }
    Look operator()(const TaskResult::Failed& failed) const {
      return {fmt::format("Failed ({})", failed.exit_code), Color::Red};
    }
    Look operator()(const TaskResult::FailedToSpawn&) const {
      return {"Failed to spawn", Color::Red};
    }
    Look operator()(const TaskResult::Killed&) const { return {"Killed", Color::Red}; }
    Look operator()(const TaskResult::Errored&) const { return {"Errored", Color::Red}; }
    Look operator()(const TaskResult::DependencyFailed&) const {
      return {"Dependency failed", Color::Red};
    }
  };
  return std::visit(Visitor{}, result.kind);
}

Look status_look(const TaskStatus& status) {
  struct Visitor {
    const TaskStatus& status;
    Look named(Color color) const { return {std::string(status.name()), color}; }
    Look operator()(const TaskStatus::Locked&) const { return named(Color::White); }
    Look operator()(const TaskStatus::Stashed&) const { return named(Color::Yellow); }
    Look operator()(const TaskStatus::Queued&) const { return named(Color::Yellow); }
    Look operator()(const TaskStatus::Running&) const { return named(Color::Green); }
    Look operator()(const TaskStatus::Paused&) const { return named(Color::White); }
    Look operator()(const TaskStatus::Done& done) const { return result_look(done.result); }
  };
  return std::visit(Visitor{status}, status.kind);
}

}  // namespace

platform::table::Cell status_cell(const TaskStatus& status, const OutputStyle& style) {
  const Look look = status_look(status);
  return styled_cell(style, look.text, look.color);
}

}  // namespace kelvo
