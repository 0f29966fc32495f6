#include "kelvo/src/client/commands/group_headline.hpp"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using kelvo_lib::Group;
using kelvo_lib::GroupStatus;

TEST(GroupHeadline, PlainAndStyled) {
  const OutputStyle plain{false, false};
  const OutputStyle styled{true, false};
  const OutputStyle dark{true, true};
  EXPECT_EQ(group_headline("de\"f", Group{GroupStatus::Running, 1}, plain),
            "Group \"de\"f\" (1 parallel): running");
  EXPECT_EQ(group_headline("b", Group{GroupStatus::Paused, 2}, styled),
            "\x1b[1mGroup \"b\"\x1b[0m (2 parallel): \x1b[38;5;11mpaused\x1b[0m");
  EXPECT_EQ(group_headline("r", Group{GroupStatus::Reset, 0}, dark),
            "\x1b[1mGroup \"r\"\x1b[0m (0 parallel): \x1b[38;5;1mresetting\x1b[0m");
}

}  // namespace
}  // namespace kelvo
