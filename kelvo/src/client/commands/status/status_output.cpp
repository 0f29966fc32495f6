#include "kelvo/src/client/commands/status/status_output.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <iterator>

#include "kelvo/src/client/commands/group_headline.hpp"
#include "kelvo/src/client/commands/selection.hpp"
#include "kelvo/src/client/commands/status/query/status_query.hpp"
#include "kelvo/src/client/commands/status/status_times.hpp"
#include "kelvo_lib/src/json/state_json.hpp"

namespace kelvo {
namespace {

using kelvo_lib::Task;
// The tasks are looked at through pointers: a task is large, and filters, ordering and grouping
// only choose and arrange them.
using TaskRefs = std::vector<const Task*>;
using Grouping = std::map<std::string, std::vector<const Task*>>;

std::string join_words(const std::vector<std::string>& words) {
  std::string joined;
  for (const auto& word : words) {
    if (&word != &words.front())
      joined += ' ';
    joined += word;
  }
  return joined;
}

ColumnVisibility column_visibility(const std::vector<Rule>& selected_columns) {
  if (selected_columns.empty())
    return {};
  ColumnVisibility visibility{.explicitly_selected = true,
                              .id = false,
                              .status = false,
                              .command = false,
                              .path = false,
                              .start = false,
                              .end = false};
  for (const Rule column : selected_columns) {
    switch (column) {
      case Rule::column_id:
        visibility.id = true;
        break;
      case Rule::column_status:
        visibility.status = true;
        break;
      case Rule::column_enqueue_at:
        visibility.enqueue_at = true;
        break;
      case Rule::column_dependencies:
        visibility.dependencies = true;
        break;
      case Rule::column_label:
        visibility.label = true;
        break;
      case Rule::column_command:
        visibility.command = true;
        break;
      case Rule::column_path:
        visibility.path = true;
        break;
      case Rule::column_start:
        visibility.start = true;
        break;
      case Rule::column_end:
        visibility.end = true;
        break;
      default:
        break;
    }
  }
  return visibility;
}

// Group, filters, ordering and limit of the plan, in that order.
TaskRefs apply_query(TaskRefs tasks, const QueryResult& plan) {
  if (plan.group) {
    std::erase_if(tasks, [&](const Task* task) { return task->group != *plan.group; });
  }
  for (const auto& keeps : plan.filters) {
    std::erase_if(tasks, [&](const Task* task) { return !keeps(*task); });
  }
  if (plan.ordering && tasks.size() >= 2) {
    const Rule column = plan.ordering->column;
    std::stable_sort(tasks.begin(), tasks.end(),
                     [&](const Task* a, const Task* b) { return compare_tasks(column, *a, *b); });
    if (plan.ordering->direction == Direction::Descending)
      std::reverse(tasks.begin(), tasks.end());
  }
  if (plan.limit && plan.limit->count < tasks.size()) {
    const auto count = static_cast<std::ptrdiff_t>(plan.limit->count);
    if (plan.limit->position == LimitPosition::First) {
      tasks.erase(tasks.begin() + count, tasks.end());
    } else {
      tasks.erase(tasks.begin(), tasks.end() - count);
    }
  }
  return tasks;
}

// The kept tasks by id; of two tasks with one id the first counts.
Reported<std::string> state_json(const kelvo_lib::State& state, TaskRefs kept) {
  std::stable_sort(kept.begin(), kept.end(),
                   [](const Task* a, const Task* b) { return a->id < b->id; });
  kept.erase(std::unique(kept.begin(), kept.end(),
                         [](const Task* a, const Task* b) { return a->id == b->id; }),
             kept.end());
  auto json = kelvo_lib::write_state_json(kept, state.groups);
  if (!json)
    return platform::Unexpected{Report(json.error().message)};
  return std::move(*json);
}

// Headlines and tables for the groups of one state, all built the same way.
class GroupBlocks {
 public:
  GroupBlocks(const kelvo_lib::State& state, const OutputStyle& style,
              const kelvo_lib::Settings& settings, ColumnVisibility visibility,
              platform::time::DateTime now)
      : state_(state),
        style_(style),
        settings_(settings),
        visibility_(visibility),
        now_(now),
        times_render_(StatusTimes::formats_parse(settings.client)) {}

  Reported<std::string> headline(const std::string& name) const {
    const auto group = state_.groups.find(name);
    if (group == state_.groups.end()) {
      return platform::Unexpected{
          Report(fmt::format("The daemon's state lists no group '{}'", name))};
    }
    return group_headline(name, group->second, style_);
  }

  // Adds the headline, a line end and the table to `out`. The table is made only as it is
  // written where making it cannot fail, so that the cells of one group at a time take memory;
  // it refers to the tasks, which must outlive `out`. Where a time format does not parse, the
  // table is made here, so that its error comes before any output.
  Reported<void> add_block(const std::string& name, const std::vector<const Task*>& tasks,
                           StatusText& out) const {
    auto title = headline(name);
    if (!title)
      return platform::Unexpected{std::move(title).error()};
    out.add_text(*title);
    out.add_text("\n");
    auto make = [tasks, visibility = visibility_, settings = settings_.client, style = style_,
                 now = now_] {
      return build_status_table(tasks, visibility, settings, style, [now] { return now; });
    };
    if (times_render_) {
      out.add_table([make = std::move(make)] { return std::move(*make()); });
      return {};
    }
    auto table = make();
    if (!table)
      return platform::Unexpected{std::move(table).error()};
    out.add_table(std::move(*table));
    return {};
  }

 private:
  const kelvo_lib::State& state_;
  const OutputStyle& style_;
  const kelvo_lib::Settings& settings_;
  ColumnVisibility visibility_;
  // Every table tells times apart by the same day.
  platform::time::DateTime now_;
  bool times_render_;
};

Reported<StatusText> one_group_output(const GroupBlocks& blocks, const std::string& name,
                                      Grouping grouping) {
  StatusText output;
  const auto tasks = grouping.find(name);
  if (tasks == grouping.end()) {
    auto title = blocks.headline(name);
    if (!title)
      return platform::Unexpected{std::move(title).error()};
    output.add_text(*title);
    output.add_text(
        fmt::format("\nTask list is empty. Add tasks with `kelvo add -g {} -- [cmd]`", name));
    return output;
  }
  if (auto block = blocks.add_block(name, tasks->second, output); !block)
    return platform::Unexpected{std::move(block).error()};
  return output;
}

// "default" first, the others in name order, one empty line between two groups.
Reported<StatusText> all_groups_output(const GroupBlocks& blocks, const kelvo_lib::State& state,
                                       Grouping grouping) {
  StatusText output;
  if (state.tasks.empty()) {
    auto title = blocks.headline(DEFAULT_GROUP);
    if (!title)
      return platform::Unexpected{std::move(title).error()};
    output.add_text(*title);
    output.add_text("\n\nTask list is empty. Add tasks with `kelvo add -- [cmd]`");
    return output;
  }
  bool first = true;
  if (const auto defaults = grouping.find(std::string{DEFAULT_GROUP}); defaults != grouping.end()) {
    if (auto block = blocks.add_block(defaults->first, defaults->second, output); !block)
      return platform::Unexpected{std::move(block).error()};
    first = false;
    if (grouping.size() >= 2)
      output.add_text("\n");
  }
  for (auto entry = grouping.begin(); entry != grouping.end(); ++entry) {
    if (entry->first == DEFAULT_GROUP)
      continue;
    if (!first)
      output.add_text("\n");
    if (auto block = blocks.add_block(entry->first, entry->second, output); !block)
      return platform::Unexpected{std::move(block).error()};
    first = false;
    if (std::next(entry) != grouping.end())
      output.add_text("\n");
  }
  return output;
}

// Output for standard output alone.
Reported<StatusWriting> text_only(Reported<StatusText> text) {
  if (!text)
    return platform::Unexpected{std::move(text).error()};
  return StatusWriting{.text = std::move(*text), .notice = {}};
}

Reported<StatusWriting> json_only(Reported<std::string> json) {
  if (!json)
    return platform::Unexpected{std::move(json).error()};
  StatusText text;
  text.add_text(std::move(*json));
  return StatusWriting{.text = std::move(text), .notice = {}};
}

}  // namespace

Grouping tasks_by_group(const std::vector<const Task*>& tasks) {
  Grouping grouping;
  for (const Task* task : tasks)
    grouping[task->group].push_back(task);
  return grouping;
}

Reported<StatusWriting> status_output(const kelvo_lib::State& state, const OutputStyle& style,
                                      const kelvo_lib::Settings& settings, StatusQuery query,
                                      const Clock& clock) {
  TaskRefs tasks;
  tasks.reserve(state.tasks.size());
  for (const auto& [id, task] : state.tasks)
    tasks.push_back(&task);
  const platform::time::DateTime now = clock();
  auto plan = parse_status_query(join_words(query.words), std::move(query.group), now);
  if (!plan)
    return platform::Unexpected{std::move(plan).error()};
  TaskRefs kept = apply_query(std::move(tasks), *plan);
  if (query.json)
    return json_only(state_json(state, std::move(kept)));

  const GroupBlocks blocks(state, style, settings, column_visibility(plan->selected_columns), now);
  if (plan->group) {
    if (!state.groups.contains(*plan->group))
      return StatusWriting{.text = {},
                           .notice = fmt::format("There exists no group \"{}\"\n", *plan->group)};
    return text_only(one_group_output(blocks, *plan->group, tasks_by_group(kept)));
  }
  return text_only(all_groups_output(blocks, state, tasks_by_group(kept)));
}

}  // namespace kelvo
