#include "kelvo/src/client/commands/status/query/status_query.hpp"

#include "kelvo/src/client/commands/status/query/tasks_test_support.hpp"
#include "platform/time/scoped_time_zone_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace test_tasks;

TEST(QueryParse, EmptyQueryGivesTheDefaultsAndTheGroup) {
  const auto result = parse_status_query("", "builds");
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->selected_columns.empty());
  EXPECT_TRUE(result->filters.empty());
  EXPECT_FALSE(result->ordering.has_value());
  EXPECT_FALSE(result->limit.has_value());
  EXPECT_EQ(result->group, "builds");
  EXPECT_FALSE(parse_status_query("  ", std::nullopt)->group.has_value());
}

TEST(QueryParse, BuildsColumnsOrderingAndLimit) {
  struct Case {
    std::string_view query;
    std::vector<Rule> columns;
    std::optional<std::pair<Rule, Direction>> ordering;
    std::optional<std::pair<LimitPosition, std::uint64_t>> limit;
  };
  const Case cases[] = {
      {"columns=id,status,id", {Rule::column_id, Rule::column_status, Rule::column_id}, {}, {}},
      {"order_by start", {}, {{Rule::column_start, Direction::Ascending}}, {}},
      {"order_by start asc", {}, {{Rule::column_start, Direction::Ascending}}, {}},
      {"columns=end order_by start desc first 10",
       {Rule::column_end},
       {{Rule::column_start, Direction::Descending}},
       {{LimitPosition::First, 10}}},
      {"last 1", {}, {}, {{LimitPosition::Last, 1}}},
      {"last 18446744073709551615", {}, {}, {{LimitPosition::Last, 18446744073709551615ULL}}},
  };
  for (const auto& [query, columns, ordering, limit] : cases) {
    const auto result = parse_status_query(query, std::nullopt);
    ASSERT_TRUE(result.has_value()) << query;
    EXPECT_EQ(result->selected_columns, columns) << query;
    EXPECT_EQ(result->ordering.has_value(), ordering.has_value()) << query;
    if (ordering && result->ordering) {
      EXPECT_EQ(result->ordering->column, ordering->first) << query;
      EXPECT_EQ(result->ordering->direction, ordering->second) << query;
    }
    EXPECT_EQ(result->limit.has_value(), limit.has_value()) << query;
    if (limit && result->limit) {
      EXPECT_EQ(result->limit->position, limit->first) << query;
      EXPECT_EQ(result->limit->count, limit->second) << query;
    }
  }
}

TEST(QueryParse, BuildsOnePredicatePerFilterInOrder) {
  const platform::time::ScopedTimeZone zone("UTC-2");
  const DateTime now = local(2024, 5, 1, 8);
  Task labelled = with_status(1, TaskStatus::Running{now, local(2024, 5, 1, 12, 30)});
  labelled.label = "x order_by id";
  labelled.command = "make  all";
  const Task paused = with_status(2, TaskStatus::Paused{now, local(2024, 4, 30, 12, 30)});

  struct Case {
    std::string_view query;
    std::size_t filters;
    std::vector<bool> keeps;  // labelled, paused
  };
  const Case cases[] = {
      {"status=running status!=paused", 2, {true, false}},
      {"status!=paused status=running", 2, {true, false}},
      {"label=x order_by id", 1, {true, false}},
      {"label=x", 1, {false, false}},
      {"command=make  all", 1, {true, false}},
      {"start=12:30:00", 1, {true, false}},
      {"start>2024-04-30", 1, {true, false}},
      {"start<2024-05-01", 1, {false, true}},
      {"start = 2024-05-01 12:30:00", 1, {true, false}},
      {"start=2024-04-30  12:30:00 status=paused", 2, {false, true}},
  };
  for (const auto& [query, count, keeps] : cases) {
    const auto result = parse_status_query(query, std::nullopt, now);
    ASSERT_TRUE(result.has_value()) << query << "\n" << result.error().layout();
    ASSERT_EQ(result->filters.size(), count) << query;
    std::vector<bool> kept;
    for (const Task* task : {static_cast<const Task*>(&labelled), &paused}) {
      kept.push_back(std::all_of(result->filters.begin(), result->filters.end(),
                                 [&](const TaskPredicate& filter) { return filter(*task); }));
    }
    EXPECT_EQ(kept, keeps) << query;
  }
}

TEST(QueryParse, ReportsEveryFailureWithItsCause) {
  const platform::time::ScopedTimeZone zone(platform::time::kZoneWithDst);
  const DateTime now = local(2024, 3, 31, 8);
  using Chain = std::vector<std::string>;
  const std::pair<std::string_view, Chain> cases[] = {
      {"5", {"Failed to parse query", " --> 1:1\n  |\n1 | 5\n  | ^---\n  |\n  = expected query"}},
      {"first 0", {"Expected a number >0 for limit condition"}},
      {"first 99999999999999999999",
       {"Expected a number 0 for limit condition", "number too large to fit in target type"}},
      {"first 1 0", {"Expected a number 0 for limit condition", "invalid digit found in string"}},
      {"start>12:30", {"Expected hh:mm:ss time format", "premature end of input"}},
      {"start>12:61:00", {"Expected hh:mm:ss time format", "input is out of range"}},
      {"start>2024-13-01", {"Expected YYYY-MM-SS date format", "input is out of range"}},
      {"start>2024-02-30", {"Expected YYYY-MM-SS date format", "input is out of range"}},
      {"start > 2023 - 05 - 21",
       {"Expected YYYY-MM-SS date format", "input contains invalid characters"}},
      {"end=2024-05-01 12:00",
       {"Expected YYYY-MM-SS hh:mm:ss date time format", "premature end of input"}},
      {"end=2024-05-01 24:00:00",
       {"Expected YYYY-MM-SS hh:mm:ss date time format", "input is out of range"}},
      // the clock skips 02:00 to 03:00 on 2024-03-31 and repeats 02:00 to 03:00 on 2024-10-27
      {"start>02:30:00", {"No such local time"}},
      {"start>2024-10-27 02:30:00",
       {"Ambiguous local time, ranging from 2024-10-27T02:30:00+02:00 to "
        "2024-10-27T02:30:00+01:00"}},
  };
  for (const auto& [query, chain] : cases) {
    const auto result = parse_status_query(query, std::nullopt, now);
    ASSERT_FALSE(result.has_value()) << query;
    EXPECT_EQ(result.error().chain(), chain) << query;
  }
}

}  // namespace
}  // namespace kelvo
