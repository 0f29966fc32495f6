#pragma once

// The chosen subcommand with the values of its arguments, one variant per subcommand.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "kelvo/src/client/cli/group_command.hpp"
#include "kelvo/src/client/cli/shell.hpp"
#include "kelvo/src/client/cli/wait_status.hpp"
#include "kelvo_lib/src/message/request_actions.hpp"
#include "platform/debug/formatter.hpp"
#include "platform/time/date_time.hpp"

namespace kelvo {

using kelvo_lib::Signal;

using TaskIds = std::vector<std::uint64_t>;
using LocalDateTime = platform::time::DateTime;

struct Subcommand {
  struct Add {
    std::vector<std::string> command;
    std::optional<std::filesystem::path> working_directory;
    bool escape = false;
    bool start_immediately = false;
    bool follow = false;
    bool stashed = false;
    std::optional<LocalDateTime> delay_until;
    std::optional<std::string> group;
    TaskIds dependencies;
    std::optional<std::int32_t> priority;
    std::optional<std::string> label;
    bool print_task_id = false;
  };
  struct Remove {
    TaskIds task_ids;
  };
  struct Switch {
    std::uint64_t task_id_1 = 0;
    std::uint64_t task_id_2 = 0;
  };
  struct Stash {
    TaskIds task_ids;
    std::optional<std::string> group;
    bool all = false;
    std::optional<LocalDateTime> delay_until;
  };
  struct Enqueue {
    TaskIds task_ids;
    std::optional<std::string> group;
    bool all = false;
    std::optional<LocalDateTime> delay_until;
  };
  struct Start {
    TaskIds task_ids;
    std::optional<std::string> group;
    bool all = false;
  };
  struct Restart {
    TaskIds task_ids;
    bool all_failed = false;
    std::optional<std::string> failed_in_group;
    bool start_immediately = false;
    bool stashed = false;
    bool in_place = false;
    bool not_in_place = false;
    bool edit = false;
  };
  struct Pause {
    TaskIds task_ids;
    std::optional<std::string> group;
    bool all = false;
    bool wait = false;
  };
  struct Kill {
    TaskIds task_ids;
    std::optional<std::string> group;
    bool all = false;
    std::optional<Signal> signal;
  };
  struct Send {
    std::uint64_t task_id = 0;
    std::string input;
  };
  struct Edit {
    TaskIds task_ids;
  };
  struct Env {
    kelvo_lib::EnvChange cmd;
  };
  struct Group {
    bool json = false;
    std::optional<GroupCommand> cmd;
  };
  struct Status {
    std::vector<std::string> query;
    bool json = false;
    std::optional<std::string> group;
  };
  struct Log {
    TaskIds task_ids;
    std::optional<std::string> group;
    bool all = false;
    bool json = false;
    std::optional<std::uint64_t> lines;
    bool full = false;
  };
  struct Follow {
    std::optional<std::uint64_t> task_id;
    std::optional<std::uint64_t> lines;
  };
  struct Wait {
    TaskIds task_ids;
    std::optional<std::string> group;
    bool all = false;
    bool quiet = false;
    std::optional<WaitStatus> status;
  };
  struct Clean {
    bool successful_only = false;
    std::optional<std::string> group;
  };
  struct Reset {
    std::vector<std::string> groups;
    bool force = false;
  };
  struct Shutdown {};
  struct Parallel {
    std::optional<std::uint64_t> parallel_tasks;
    std::optional<std::string> group;
  };
  struct Completions {
    Shell shell = Shell::Bash;
    std::optional<std::filesystem::path> output_directory;
  };

  std::variant<Add, Remove, Switch, Stash, Enqueue, Start, Restart, Pause, Kill, Send, Edit, Env,
               Group, Status, Log, Follow, Wait, Clean, Reset, Shutdown, Parallel, Completions>
      value;
};

void debug_fmt(platform::debug::Formatter& f, const Subcommand& command);

}  // namespace kelvo
