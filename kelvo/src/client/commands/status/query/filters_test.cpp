#include "kelvo/src/client/commands/status/query/filters.hpp"

#include "kelvo/src/client/commands/status/query/tasks_test_support.hpp"
#include "platform/time/scoped_time_zone_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace test_tasks;

// The ids of the tasks that the predicate keeps.
template <typename Filter, typename Match>
std::vector<std::uint64_t> kept(const Filter& filter, Match match, const std::vector<Task>& tasks) {
  std::vector<std::uint64_t> ids;
  for (const Task& task : tasks) {
    if (match(filter, task))
      ids.push_back(task.id);
  }
  return ids;
}

TEST(QueryFilters, StatusKeywordsMatchTheirStatuses) {
  const std::vector<Task> tasks = {
      locked(1),
      with_status(2, TaskStatus::Stashed{}),
      with_status(3, TaskStatus::Stashed{DateTime{}}),
      with_status(4, TaskStatus::Queued{}),
      with_status(5, TaskStatus::Running{}),
      with_status(6, TaskStatus::Paused{}),
      done(7, TaskResult::Success{}),
      done(8, TaskResult::Failed{2}),
      done(9, TaskResult::FailedToSpawn{"no"}),
      done(10, TaskResult::Killed{}),
      done(11, TaskResult::Errored{}),
      done(12, TaskResult::DependencyFailed{}),
  };
  using Ids = std::vector<std::uint64_t>;
  const std::pair<StatusFilter, Ids> cases[] = {
      {{Rule::status_queued, Rule::eq}, {4}},
      {{Rule::status_stashed, Rule::eq}, {2, 3}},
      {{Rule::status_running, Rule::eq}, {5}},
      {{Rule::status_paused, Rule::eq}, {6}},
      {{Rule::status_success, Rule::eq}, {7}},
      {{Rule::status_failed, Rule::eq}, {8, 9, 10, 11, 12}},
      {{Rule::status_running, Rule::neq}, {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12}},
  };
  for (const auto& [filter, ids] : cases) {
    EXPECT_EQ(kept(filter, matches_status_filter, tasks), ids) << rule_name(filter.status);
  }
}

TEST(QueryFilters, TextFiltersCompareBytesOfLabelAndRunningCommand) {
  Task unlabelled = with_status(1, TaskStatus::Queued{});
  unlabelled.command = "echo hi";
  unlabelled.original_command = "e hi";
  Task labelled = with_status(2, TaskStatus::Queued{});
  labelled.label = "x";
  labelled.command = "ls";
  labelled.original_command = "echo ls";
  Task empty_label = with_status(3, TaskStatus::Queued{});
  empty_label.label = "";
  const std::vector<Task> tasks = {unlabelled, labelled, empty_label};
  using Ids = std::vector<std::uint64_t>;

  const std::pair<TextFilter, Ids> label_cases[] = {
      {{"x", Rule::eq}, {2}}, {{"x", Rule::neq}, {1, 3}},     {{"x", Rule::contains}, {2}},
      {{"", Rule::eq}, {3}},  {{"", Rule::contains}, {2, 3}},
  };
  for (const auto& [filter, ids] : label_cases) {
    EXPECT_EQ(kept(filter, matches_label_filter, tasks), ids)
        << filter.text << rule_name(filter.op);
  }
  const std::pair<TextFilter, Ids> command_cases[] = {
      {{"echo", Rule::contains}, {1}},
      {{"Echo hi", Rule::eq}, {}},
      {{"echo hi", Rule::eq}, {1}},
      {{"ls", Rule::neq}, {1, 3}},
  };
  for (const auto& [filter, ids] : command_cases) {
    EXPECT_EQ(kept(filter, matches_command_filter, tasks), ids)
        << filter.text << rule_name(filter.op);
  }
}

TEST(QueryFilters, DatesCoverTheirLocalDayFromMidnightOn) {
  const platform::time::ScopedTimeZone zone("UTC-5");
  const std::vector<Task> tasks = {
      started(1, local(2024, 4, 30, 23, 59, 59, 999'999'999)),
      started(2, local(2024, 5, 1)),
      started(3, local(2024, 5, 1, 0, 0, 0, 1)),
      started(4, local(2024, 5, 1, 23, 59, 59, 999'999'999)),
      started(5, local(2024, 5, 2)),
      with_status(6, TaskStatus::Queued{}),
  };
  const platform::time::CivilDate may_first{2024, 5, 1};
  using Ids = std::vector<std::uint64_t>;
  const std::pair<Rule, Ids> cases[] = {
      {Rule::eq, {2, 3, 4}},
      {Rule::neq, {1, 5}},
      {Rule::lt, {1}},
      {Rule::gt, {5}},
  };
  for (const auto& [op, ids] : cases) {
    EXPECT_EQ(
        kept(DateTimeFilter{may_first, Rule::column_start, op}, matches_datetime_filter, tasks),
        ids)
        << rule_name(op);
  }
}

TEST(QueryFilters, InstantsCompareToTheNanosecondAndMissingTimesAreNeverKept) {
  const platform::time::ScopedTimeZone zone("UTC-5");
  const DateTime noon = local(2024, 5, 1, 12);
  const std::vector<Task> tasks = {
      started(1, noon),
      started(2, local(2024, 5, 1, 12, 0, 0, 1)),
      with_status(3, TaskStatus::Stashed{noon}),
      with_status(4, TaskStatus::Stashed{}),
      done(5, TaskResult::Success{}, noon),
      with_status(6, TaskStatus::Queued{noon}),
      locked(7),
  };
  using Ids = std::vector<std::uint64_t>;
  const std::tuple<Rule, Rule, Ids> cases[] = {
      {Rule::column_start, Rule::eq, {1}},      {Rule::column_start, Rule::neq, {2, 5}},
      {Rule::column_start, Rule::gt, {2}},      {Rule::column_start, Rule::lt, {5}},
      {Rule::column_end, Rule::eq, {5}},        {Rule::column_end, Rule::neq, {}},
      {Rule::column_enqueue_at, Rule::eq, {3}}, {Rule::column_enqueue_at, Rule::gt, {}},
  };
  for (const auto& [column, op, ids] : cases) {
    EXPECT_EQ(kept(DateTimeFilter{noon, column, op}, matches_datetime_filter, tasks), ids)
        << rule_name(column) << " " << rule_name(op);
  }
  // A date filter on enqueue_at keeps only stashed tasks that have the time.
  EXPECT_EQ(
      kept(DateTimeFilter{platform::time::CivilDate{2020, 1, 1}, Rule::column_enqueue_at, Rule::gt},
           matches_datetime_filter, tasks),
      Ids{3});
}

TEST(QueryFilters, DaylightSavingMidnights) {
  // This zone springs from 23:59:59 straight to 01:00 on 2024-03-10, and shows 00:00 to 00:59
  // twice on 2024-11-03.
  const platform::time::ScopedTimeZone zone("XST3XDT,M3.2.0/0,M11.1.0/1");
  const std::vector<Task> spring = {started(1, local(2024, 3, 10, 12))};
  for (const Rule op : {Rule::eq, Rule::neq, Rule::lt, Rule::gt}) {
    EXPECT_TRUE(kept(DateTimeFilter{platform::time::CivilDate{2024, 3, 10}, Rule::column_start, op},
                     matches_datetime_filter, spring)
                    .empty())
        << rule_name(op);
  }

  // The day begins at the later of its two midnights.
  const auto midnights = platform::time::local_instants({.date = {2024, 11, 3}});
  ASSERT_EQ(midnights.size(), 2u);
  const std::vector<Task> autumn = {started(1, midnights[0]), started(2, midnights[1])};
  const platform::time::CivilDate day{2024, 11, 3};
  EXPECT_EQ(
      kept(DateTimeFilter{day, Rule::column_start, Rule::eq}, matches_datetime_filter, autumn),
      std::vector<std::uint64_t>{2});
  EXPECT_EQ(
      kept(DateTimeFilter{day, Rule::column_start, Rule::lt}, matches_datetime_filter, autumn),
      std::vector<std::uint64_t>{1});
}

}  // namespace
}  // namespace kelvo
