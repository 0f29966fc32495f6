#include "kelvo/src/client/commands/status/status_output.hpp"

#include "kelvo/src/client/commands/status/query/tasks_test_support.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

using kelvo_lib::Group;
using kelvo_lib::GroupStatus;
using kelvo_lib::State;
using kelvo_lib::Task;
using kelvo_lib::TaskResult;
using kelvo_lib::TaskStatus;
using platform::time::DateTime;

const platform::table::Terminal kPipe{};

DateTime fixed_now() {
  return *DateTime::from_unix(1784066400, 0, 0);
}

Task task(std::uint64_t id, std::string group, TaskStatus::Kind status = TaskStatus::Queued{}) {
  Task made = test_tasks::with_status(id, std::move(status));
  made.group = std::move(group);
  made.command = fmt::format("cmd{}", id);
  made.path = "/srv";
  return made;
}

Task finished(std::uint64_t id, std::string group = "default") {
  return task(id, std::move(group),
              TaskStatus::Done{{}, {}, {}, TaskResult{TaskResult::Success{}}});
}

State state_of(std::vector<Task> tasks, std::vector<std::string> group_names = {"default"}) {
  State state;
  for (auto& name : group_names)
    state.groups.emplace(std::move(name), Group{});
  for (auto& made : tasks)
    state.tasks.emplace(made.id, std::move(made));
  return state;
}

// What `status` writes for the state, its tables rendered for a pipe.
struct Written {
  std::string text;
  std::string notice;
};

Reported<Written> render(const State& state, StatusQuery query,
                         const kelvo_lib::Settings& settings = {}) {
  auto output = status_output(state, OutputStyle{}, settings, std::move(query), fixed_now);
  if (!output)
    return platform::Unexpected{std::move(output).error()};
  return Written{.text = output->text.joined(kPipe), .notice = std::move(output->notice)};
}

std::string text_of(const State& state, StatusQuery query) {
  auto output = render(state, std::move(query));
  EXPECT_TRUE(output) << (output ? "" : output.error().layout());
  if (!output)
    return "";
  EXPECT_EQ(output->notice, "");
  return output->text;
}

std::string headline(const std::string& name) {
  return fmt::format("Group \"{}\" (1 parallel): running", name);
}

// What the table module makes of these tasks, in this order, with the given visibility.
std::string table(const std::vector<Task>& tasks, ColumnVisibility visibility = {}) {
  auto built =
      build_status_table(tasks, visibility, kelvo_lib::ClientSettings{}, OutputStyle{}, fixed_now);
  return built ? built->render(kPipe) : "table failed";
}

std::string block(const std::string& name, const std::vector<Task>& tasks) {
  return headline(name) + "\n" + table(tasks);
}

TEST(StatusOutput, GroupsComeDefaultFirstThenByNameWithOneEmptyLineBetween) {
  const Task in_default = task(1, "default");
  const Task in_alpha = task(2, "alpha");
  const Task in_zeta = task(3, "zeta");
  const Task in_capital_zeta = task(4, "Zeta");
  struct Case {
    std::vector<Task> tasks;
    std::string expected;
  };
  const std::vector<Case> cases{
      {{in_alpha, in_zeta}, block("alpha", {in_alpha}) + "\n\n" + block("zeta", {in_zeta})},
      {{in_default, in_zeta}, block("default", {in_default}) + "\n\n" + block("zeta", {in_zeta})},
      {{in_default, in_capital_zeta},
       block("default", {in_default}) + "\n\n" + block("Zeta", {in_capital_zeta}) + "\n"},
      {{in_default, in_alpha},
       block("default", {in_default}) + "\n\n" + block("alpha", {in_alpha}) + "\n"},
      {{in_default}, block("default", {in_default})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text_of(state_of(c.tasks, {"Zeta", "alpha", "default", "zeta"}), {}), c.expected);
  }
}

TEST(StatusOutput, EmptyListsGiveHints) {
  const std::string hint = "Task list is empty. Add tasks with `kelvo add -- [cmd]`";
  EXPECT_EQ(text_of(state_of({}), {}), headline("default") + "\n\n" + hint);
  EXPECT_EQ(text_of(state_of({}), {.words = {"status=running"}}),
            headline("default") + "\n\n" + hint);
  // Tasks exist but the query keeps none: nothing at all.
  EXPECT_EQ(text_of(state_of({finished(1)}), {.words = {"status=running"}}), "");

  const State with_build = state_of({finished(1, "build")}, {"build", "default"});
  const std::string group_hint =
      headline("build") + "\nTask list is empty. Add tasks with `kelvo add -g build -- [cmd]`";
  EXPECT_EQ(text_of(with_build, {.words = {"status=running"}, .group = "build"}), group_hint);
  EXPECT_EQ(
      text_of(state_of({}, {"build", "default"}), {.group = "build"}),
      headline("build") + "\nTask list is empty. Add tasks with `kelvo add -g build -- [cmd]`");
  EXPECT_EQ(text_of(with_build, {.group = "build"}), block("build", {finished(1, "build")}));
}

TEST(StatusOutput, UnknownGroupGivesANoticeAndNoText) {
  const auto output = render(state_of({task(1, "default")}), {.group = "nope"});
  ASSERT_TRUE(output);
  EXPECT_EQ(output->notice, "There exists no group \"nope\"\n");
  EXPECT_EQ(output->text, "");
}

TEST(StatusOutput, GroupMissingFromTheStateIsAnErrorReport) {
  struct Case {
    State state;
    std::string message;
  };
  const std::vector<Case> cases{
      {state_of({task(1, "orphan")}), "The daemon's state lists no group 'orphan'"},
      {state_of({}, {}), "The daemon's state lists no group 'default'"},
      {state_of({task(1, "default")}, {}), "The daemon's state lists no group 'default'"},
  };
  for (const auto& c : cases) {
    const auto output = render(c.state, {});
    ASSERT_FALSE(output);
    EXPECT_THAT(output.error().layout(), testing::HasSubstr(c.message));
  }
}

TEST(StatusOutput, TimeFormatThatDoesNotParseFailsOnlyWhereATableNeedsIt) {
  kelvo_lib::Settings settings;
  settings.client.status_datetime_format = "%Y %Q";
  // The finished task's times are before today, in the long format.
  const auto failed = render(
      state_of({task(1, "g", TaskStatus::Queued{}), finished(2)}, {"default", "g"}), {}, settings);
  ASSERT_FALSE(failed);
  EXPECT_THAT(
      failed.error().layout(),
      testing::HasSubstr("Invalid time format '%Y %Q' in client setting status_datetime_format"));

  const State queued = state_of({task(1, "default")});
  const auto output = render(queued, {}, settings);
  ASSERT_TRUE(output) << output.error().layout();
  EXPECT_EQ(output->text, text_of(queued, {}));
}

TEST(StatusOutput, OrderingAndLimitPickAndArrangeTheRows) {
  const State five =
      state_of({finished(1), finished(2), task(3, "default"), finished(4), finished(5)});
  const auto rows = [&](std::vector<std::uint64_t> ids) {
    std::vector<Task> tasks;
    for (const auto id : ids)
      tasks.push_back(five.tasks.at(id));
    return headline("default") + "\n" +
           table(tasks, {.explicitly_selected = true,
                         .status = false,
                         .command = false,
                         .path = false,
                         .start = false,
                         .end = false});
  };
  struct Case {
    std::string query;
    std::vector<std::uint64_t> ids;
  };
  const std::vector<Case> cases{
      {"columns=id order_by status desc", {5, 4, 2, 1, 3}},
      {"columns=id last 2", {4, 5}},
      {"columns=id first 10", {1, 2, 3, 4, 5}},
      {"columns=id order_by status desc first 2", {5, 4}},
      {"columns=id status=queued", {3}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text_of(five, {.words = {c.query}}), rows(c.ids)) << c.query;
  }
}

TEST(StatusOutput, QueryWordsAreJoinedBySpaces) {
  const State state = state_of({finished(1), task(2, "default", TaskStatus::Running{})});
  EXPECT_EQ(text_of(state, {.words = {""}}), text_of(state, {}));
  EXPECT_EQ(text_of(state, {.words = {"columns=id", "status=running"}}),
            text_of(state, {.words = {"columns=id status=running"}}));
}

TEST(StatusOutput, QueryErrorsPassUnchanged) {
  const auto output = render(state_of({}), {.words = {"columns=priority"}});
  ASSERT_FALSE(output);
  EXPECT_THAT(output.error().layout(), testing::HasSubstr("Failed to parse query"));
}

TEST(StatusOutput, JsonHoldsTheKeptTasksAndEveryGroup) {
  const State state =
      state_of({finished(1), finished(2, "build"), finished(3, "build")}, {"build", "default"});
  const auto ids_in = [](const std::string& json) {
    std::vector<std::string> ids;
    for (const std::string id : {"1", "2", "3"}) {
      if (json.find("\"" + id + "\":{\"id\":" + id) != std::string::npos)
        ids.push_back(id);
    }
    return ids;
  };
  struct Case {
    StatusQuery query;
    std::vector<std::string> ids;
  };
  const std::vector<Case> cases{
      {{.json = true}, {"1", "2", "3"}},
      {{.words = {"first 1"}, .json = true}, {"1"}},
      {{.words = {"order_by id desc first 2"}, .json = true}, {"2", "3"}},
      {{.json = true, .group = "build"}, {"2", "3"}},
      {{.json = true, .group = "nope"}, {}},
  };
  for (const auto& c : cases) {
    const std::string json = text_of(state, c.query);
    EXPECT_EQ(ids_in(json), c.ids) << json;
    EXPECT_NE(json.find(R"("groups":{"build":{"status":"Running","parallel_tasks":1},"default":)"),
              std::string::npos)
        << json;
    EXPECT_EQ(json.find('\n'), std::string::npos);
  }
  EXPECT_NE(text_of(state, {.json = true, .group = "nope"}).find(R"({"tasks":{},"groups")"),
            std::string::npos);
}

}  // namespace
}  // namespace kelvo
