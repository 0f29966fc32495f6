#include "kelvo_lib/src/task/envs.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

using Variables = std::vector<std::pair<std::string, std::string>>;

Variables variables(const Envs& envs) {
  return {envs.begin(), envs.end()};
}

TEST(TaskEnvs, KeepsEachNameOnceInNameOrderWithItsLastValue) {
  const struct {
    Envs envs;
    Variables expected;
  } cases[] = {
      {{}, {}},
      {{{"PATH", "/bin"}, {"HOME", "/root"}, {"A", "1"}},
       {{"A", "1"}, {"HOME", "/root"}, {"PATH", "/bin"}}},
      {{{"A", "1"}, {"B", "2"}, {"A", "3"}, {"A", "4"}}, {{"A", "4"}, {"B", "2"}}},
      // Empty names and values still mark where each variable ends.
      {{{"", ""}, {"X", ""}, {"", "v"}, {"Y", "y"}}, {{"", "v"}, {"X", ""}, {"Y", "y"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(variables(c.envs), c.expected);
    EXPECT_EQ(c.envs.size(), c.expected.size());
  }
}

// Small environments are sorted in place, larger ones otherwise: both keep the last value.
TEST(TaskEnvs, OrdersLargeEnvironmentsAsSmallOnes) {
  for (const std::size_t count : {2, 8, 9, 40}) {
    std::vector<Envs::value_type> given;
    Variables expected;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i)
      names.push_back(fmt::format("V{:02}", i));
    for (std::size_t i = count; i-- > 0;) {
      given.emplace_back(names[i], "first");
      given.emplace_back(names[i], names[i]);
    }
    for (const std::string& name : names)
      expected.emplace_back(name, name);
    EXPECT_EQ(variables(Envs(given)), expected) << count;
  }
}

TEST(TaskEnvs, EqualWhenTheyHoldTheSameVariables) {
  const Envs envs{{"A", "1"}, {"B", "2"}};
  EXPECT_EQ(envs, (Envs{{"B", "2"}, {"A", "1"}}));
  EXPECT_EQ(envs, (Envs{{"A", "0"}, {"B", "2"}, {"A", "1"}}));
  EXPECT_NE(envs, (Envs{{"A", "1"}, {"B", "3"}}));
  EXPECT_NE(envs, (Envs{{"A", "1"}}));
  // The same characters, split differently between name and value.
  EXPECT_NE((Envs{{"AB", ""}}), (Envs{{"A", "B"}}));

  Envs cleared = envs;
  cleared.clear();
  EXPECT_TRUE(cleared.empty());
  EXPECT_EQ(cleared, Envs{});
  EXPECT_EQ(variables(envs), (Variables{{"A", "1"}, {"B", "2"}}));
}

}  // namespace
}  // namespace kelvo_lib
