#include "kelvo/src/client/commands/status/query/order_by.hpp"

#include <algorithm>

#include "kelvo/src/client/commands/status/query/path_order.hpp"
#include "kelvo/src/client/commands/status/query/tasks_test_support.hpp"
#include "platform/time/scoped_time_zone_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace test_tasks;

std::vector<std::uint64_t> sorted_ids(Rule column, std::vector<Task> tasks) {
  std::stable_sort(tasks.begin(), tasks.end(),
                   [column](const Task& a, const Task& b) { return compare_tasks(column, a, b); });
  std::vector<std::uint64_t> ids;
  for (const Task& task : tasks)
    ids.push_back(task.id);
  return ids;
}

Task with_text(std::uint64_t id, std::string command, std::optional<std::string> label,
               std::string path) {
  Task task = with_status(id, TaskStatus::Queued{});
  task.command = std::move(command);
  task.label = std::move(label);
  task.path = std::move(path);
  return task;
}

TEST(QueryOrdering, SortsByEachColumnKey) {
  const platform::time::ScopedTimeZone zone("UTC");
  const DateTime early = local(2024, 1, 1);
  const DateTime late = local(2024, 6, 1);
  const std::vector<Task> statuses = {
      done(1, TaskResult::Success{}, late),
      done(2, TaskResult::Killed{}, early),
      with_status(3, TaskStatus::Running{early, late}),
      with_status(4, TaskStatus::Paused{late, early}),
      with_status(5, TaskStatus::Queued{late}),
      locked(6),
      with_status(7, TaskStatus::Stashed{}),
      with_status(8, TaskStatus::Stashed{early}),
  };
  const std::vector<Task> texts = {
      with_text(1, "ls", "b", "/b"),     with_text(2, "echo", std::nullopt, "/a/b"),
      with_text(3, "echo a", "a", "/a"), with_text(4, "Zed", std::nullopt, "/a/./b/"),
      with_text(5, "\xC3\xA9", "", "a"),
  };
  using Ids = std::vector<std::uint64_t>;
  const std::tuple<Rule, const std::vector<Task>*, Ids> cases[] = {
      {Rule::column_id, &statuses, {1, 2, 3, 4, 5, 6, 7, 8}},
      {Rule::column_status, &statuses, {7, 8, 6, 5, 4, 3, 2, 1}},
      // enqueued_at of started tasks, enqueue_at of stashed ones; none at all comes last
      {Rule::column_enqueue_at, &statuses, {1, 2, 3, 8, 4, 5, 6, 7}},
      {Rule::column_start, &statuses, {5, 6, 7, 8, 1, 2, 4, 3}},
      {Rule::column_end, &statuses, {3, 4, 5, 6, 7, 8, 2, 1}},
      {Rule::column_dependencies, &statuses, {1, 2, 3, 4, 5, 6, 7, 8}},
      {Rule::column_command, &texts, {4, 2, 3, 1, 5}},
      {Rule::column_label, &texts, {2, 4, 5, 3, 1}},
      {Rule::column_path, &texts, {3, 2, 4, 1, 5}},
  };
  for (const auto& [column, tasks, ids] : cases)
    EXPECT_EQ(sorted_ids(column, *tasks), ids) << rule_name(column);
}

TEST(QueryOrdering, ComparesPathsByComponentsOnEveryPlatform) {
  // Each path sorts strictly before the next one.
  const std::vector<std::string_view> ascending = {
      "C:",   "C:\\Users", "D:\\", "\\\\server\\share\\x",
      "/",    "/a",        "/a/b", "/a/b/c",
      "/a/c", "/b",        ".",    "./x",
      "..",   "../x",      "a",    "a\\b",
  };
  for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
    EXPECT_TRUE(path_components_less(ascending[i], ascending[i + 1]))
        << ascending[i] << " < " << ascending[i + 1];
    EXPECT_FALSE(path_components_less(ascending[i + 1], ascending[i])) << ascending[i + 1];
  }
  // Separators and inner "." do not count.
  const std::pair<std::string_view, std::string_view> same[] = {
      {"/a/b/", "/a/b"}, {"/a//b", "\\a\\b"}, {"/a/./b", "/a/b"}, {"a/.", "a"}};
  for (const auto& [a, b] : same) {
    EXPECT_FALSE(path_components_less(a, b)) << a;
    EXPECT_FALSE(path_components_less(b, a)) << b;
  }
}

TEST(QueryOrdering, ReadsTheOrderingPair) {
  // A query of an ordering alone: the condition is the first pair in it.
  const auto ordering = [](std::string_view text) {
    const auto pairs = parse_query_rule(text);
    EXPECT_TRUE(pairs.has_value()) << text;
    const Pair& condition = pairs->front().inner.front();
    EXPECT_EQ(condition.rule, Rule::order_by_condition) << text;
    return ordering_from(condition);
  };
  EXPECT_EQ(ordering("order_by start").column, Rule::column_start);
  EXPECT_EQ(ordering("order_by start").direction, Direction::Ascending);
  EXPECT_EQ(ordering("order_by start asc").direction, Direction::Ascending);
  EXPECT_EQ(ordering("order_by end DESC").direction, Direction::Descending);
}

}  // namespace
}  // namespace kelvo
