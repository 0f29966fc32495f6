#include "kelvo/src/client/commands/selection.hpp"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using kelvo_lib::TaskSelection;

TEST(TaskSelection, AllWinsThenGroupThenIdsThenDefault) {
  struct Case {
    bool all;
    std::optional<std::string> group;
    std::vector<std::uint64_t> ids;
    TaskSelection expected;
  };
  const std::vector<Case> cases{
      {true, "g", {1}, {TaskSelection::All{}}},
      {false, "g", {1, 2}, {TaskSelection::Group{"g"}}},
      {false, "", {}, {TaskSelection::Group{""}}},
      {false, std::nullopt, {3, 1, 3}, {TaskSelection::TaskIds{{3, 1, 3}}}},
      {false, std::nullopt, {}, {TaskSelection::Group{"default"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(selection_from_flags(c.all, c.group, c.ids), c.expected);
  }
}

TEST(TaskSelection, GroupOrDefaultKeepsAnEmptyName) {
  EXPECT_EQ(group_or_default(std::nullopt), "default");
  EXPECT_EQ(group_or_default(std::string("")), "");
  EXPECT_EQ(group_or_default(std::string("x")), "x");
}

}  // namespace
}  // namespace kelvo
