#include "kelvo/src/client/commands/group.hpp"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using kelvo_lib::Group;
using kelvo_lib::GroupStatus;

TEST(GroupsOutput, HeadlinesInNameOrderOrJson) {
  const std::map<std::string, Group> groups{{"default", {GroupStatus::Running, 1}},
                                            {"b", {GroupStatus::Paused, 2}}};
  const OutputStyle styled{true, false};
  EXPECT_EQ(show_groups_output(groups, {false, false}, false),
            "Group \"b\" (2 parallel): paused\nGroup \"default\" (1 parallel): running");
  EXPECT_EQ(show_groups_output(groups, styled, true),
            R"({"b":{"status":"Paused","parallel_tasks":2},)"
            R"("default":{"status":"Running","parallel_tasks":1}})");
  EXPECT_EQ(show_groups_output({}, styled, false), "");
  EXPECT_EQ(show_groups_output({}, styled, true), "{}");
}

}  // namespace
}  // namespace kelvo
