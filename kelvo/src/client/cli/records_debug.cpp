// Debug texts of the command-line records.

#include <utility>

#include "kelvo/src/client/cli/group_command.hpp"
#include "kelvo/src/client/cli/shell.hpp"
#include "kelvo/src/client/cli/subcommand.hpp"
#include "kelvo/src/client/cli/wait_status.hpp"
#include "platform/base/overloaded.hpp"
#include "platform/os/path_text.hpp"

namespace kelvo {

namespace {

using platform::debug::Formatter;
using platform::debug::StructBuilder;

using platform::Overloaded;

std::optional<platform::os::DebugPath> debug_path(
    const std::optional<std::filesystem::path>& path) {
  if (!path)
    return std::nullopt;
  return platform::os::DebugPath{*path};
}

template <typename Selection>
void delayed_selection(Formatter& f, std::string_view name, const Selection& c) {
  StructBuilder(f, name)
      .field("task_ids", c.task_ids)
      .field("group", c.group)
      .field("all", c.all)
      .field("delay_until", c.delay_until)
      .finish();
}

}  // namespace

std::string_view shell_name(Shell shell) {
  switch (shell) {
    case Shell::Bash:
      return "Bash";
    case Shell::Elvish:
      return "Elvish";
    case Shell::Fish:
      return "Fish";
    case Shell::PowerShell:
      return "PowerShell";
    case Shell::Zsh:
      return "Zsh";
    case Shell::Nushell:
      return "Nushell";
  }
  return "Bash";
}

void debug_fmt(Formatter& f, Shell shell) {
  f.write(shell_name(shell));
}

void debug_fmt(Formatter& f, WaitStatus status) {
  switch (status) {
    case WaitStatus::Done:
      return f.write("Done");
    case WaitStatus::Success:
      return f.write("Success");
    case WaitStatus::Queued:
      return f.write("Queued");
    case WaitStatus::Running:
      return f.write("Running");
  }
}

void debug_fmt(Formatter& f, const GroupCommand& command) {
  std::visit(Overloaded{
                 [&f](const GroupCommand::Add& add) {
                   StructBuilder(f, "Add")
                       .field("name", add.name)
                       .field("parallel", add.parallel)
                       .finish();
                 },
                 [&f](const GroupCommand::Remove& remove) {
                   StructBuilder(f, "Remove").field("name", remove.name).finish();
                 },
             },
             command.value);
}

void debug_fmt(Formatter& f, const Subcommand& command) {
  using S = Subcommand;
  std::visit(
      Overloaded{
          [&f](const S::Add& c) {
            StructBuilder(f, "Add")
                .field("command", c.command)
                .field("working_directory", debug_path(c.working_directory))
                .field("escape", c.escape)
                .field("start_immediately", c.start_immediately)
                .field("follow", c.follow)
                .field("stashed", c.stashed)
                .field("delay_until", c.delay_until)
                .field("group", c.group)
                .field("dependencies", c.dependencies)
                .field("priority", c.priority)
                .field("label", c.label)
                .field("print_task_id", c.print_task_id)
                .finish();
          },
          [&f](const S::Remove& c) {
            StructBuilder(f, "Remove").field("task_ids", c.task_ids).finish();
          },
          [&f](const S::Switch& c) {
            StructBuilder(f, "Switch")
                .field("task_id_1", c.task_id_1)
                .field("task_id_2", c.task_id_2)
                .finish();
          },
          [&f](const S::Stash& c) { delayed_selection(f, "Stash", c); },
          [&f](const S::Enqueue& c) { delayed_selection(f, "Enqueue", c); },
          [&f](const S::Start& c) {
            StructBuilder(f, "Start")
                .field("task_ids", c.task_ids)
                .field("group", c.group)
                .field("all", c.all)
                .finish();
          },
          [&f](const S::Restart& c) {
            StructBuilder(f, "Restart")
                .field("task_ids", c.task_ids)
                .field("all_failed", c.all_failed)
                .field("failed_in_group", c.failed_in_group)
                .field("start_immediately", c.start_immediately)
                .field("stashed", c.stashed)
                .field("in_place", c.in_place)
                .field("not_in_place", c.not_in_place)
                .field("edit", c.edit)
                .finish();
          },
          [&f](const S::Pause& c) {
            StructBuilder(f, "Pause")
                .field("task_ids", c.task_ids)
                .field("group", c.group)
                .field("all", c.all)
                .field("wait", c.wait)
                .finish();
          },
          [&f](const S::Kill& c) {
            StructBuilder(f, "Kill")
                .field("task_ids", c.task_ids)
                .field("group", c.group)
                .field("all", c.all)
                .field("signal", c.signal)
                .finish();
          },
          [&f](const S::Send& c) {
            StructBuilder(f, "Send").field("task_id", c.task_id).field("input", c.input).finish();
          },
          [&f](const S::Edit& c) {
            StructBuilder(f, "Edit").field("task_ids", c.task_ids).finish();
          },
          [&f](const S::Env& c) { StructBuilder(f, "Env").field("cmd", c.cmd).finish(); },
          [&f](const S::Group& c) {
            StructBuilder(f, "Group").field("json", c.json).field("cmd", c.cmd).finish();
          },
          [&f](const S::Status& c) {
            StructBuilder(f, "Status")
                .field("query", c.query)
                .field("json", c.json)
                .field("group", c.group)
                .finish();
          },
          [&f](const S::Log& c) {
            StructBuilder(f, "Log")
                .field("task_ids", c.task_ids)
                .field("group", c.group)
                .field("all", c.all)
                .field("json", c.json)
                .field("lines", c.lines)
                .field("full", c.full)
                .finish();
          },
          [&f](const S::Follow& c) {
            StructBuilder(f, "Follow").field("task_id", c.task_id).field("lines", c.lines).finish();
          },
          [&f](const S::Wait& c) {
            StructBuilder(f, "Wait")
                .field("task_ids", c.task_ids)
                .field("group", c.group)
                .field("all", c.all)
                .field("quiet", c.quiet)
                .field("status", c.status)
                .finish();
          },
          [&f](const S::Clean& c) {
            StructBuilder(f, "Clean")
                .field("successful_only", c.successful_only)
                .field("group", c.group)
                .finish();
          },
          [&f](const S::Reset& c) {
            StructBuilder(f, "Reset").field("groups", c.groups).field("force", c.force).finish();
          },
          [&f](const S::Shutdown&) { f.write("Shutdown"); },
          [&f](const S::Parallel& c) {
            StructBuilder(f, "Parallel")
                .field("parallel_tasks", c.parallel_tasks)
                .field("group", c.group)
                .finish();
          },
          [&f](const S::Completions& c) {
            StructBuilder(f, "Completions")
                .field("shell", c.shell)
                .field("output_directory", debug_path(c.output_directory))
                .finish();
          },
      },
      command.value);
}

}  // namespace kelvo
