#pragma once

// Everything the `status` command shows: the tasks that the query keeps, as JSON or as a
// headline and a table per group.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kelvo/src/client/commands/command_result.hpp"
#include "kelvo/src/client/commands/status/status_text.hpp"
#include "kelvo/src/client/commands/status/table_builder.hpp"
#include "kelvo/src/client/style/output_style.hpp"
#include "kelvo_lib/src/settings/settings.hpp"
#include "kelvo_lib/src/task/state.hpp"
#include "kelvo_lib/src/task/task.hpp"
#include "platform/table/table.hpp"

namespace kelvo {

// The tasks of each group that has any, by the bytes of the group names; each list keeps the
// incoming order.
std::map<std::string, std::vector<const kelvo_lib::Task*>> tasks_by_group(
    const std::vector<const kelvo_lib::Task*>& tasks);

struct StatusQuery {
  // The query words; they are joined by single spaces before parsing.
  std::vector<std::string> words = {};
  bool json = false;
  std::optional<std::string> group = {};
};

// What `status` writes: the text for standard output without its final line end, its tables
// rendered only as it is written, and a notice for standard error, empty unless `--group` names a
// group that the state does not list (the text is empty then).
struct StatusWriting {
  StatusText text;
  std::string notice;
};

// The output for the state's tasks. A task's group that the state does not list is an error
// report. Its tables may be made only as they are written, from the state's tasks: the state must
// outlive it.
Reported<StatusWriting> status_output(const kelvo_lib::State& state, const OutputStyle& style,
                                      const kelvo_lib::Settings& settings, StatusQuery query,
                                      const Clock& clock = platform::time::DateTime::now);

}  // namespace kelvo
