#include "platform/os/environment.hpp"

#include <algorithm>
#include <cstring>

#include "platform/os/scoped_env_test_support.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

TEST(OsEnvironment, NamesMatchInAnyLetterCase) {
  ScopedEnv env;
  env.set("Kelvo_Mixed_Case", "first");
  EXPECT_EQ(environment_variable("KELVO_MIXED_CASE"), "first");
  EXPECT_EQ(unicode_environment_variable("kelvo_mixed_case"), "first");

  // Setting it under another spelling replaces it rather than adding a second one.
  env.set("KELVO_MIXED_CASE", "second");
  const auto variables = environment_variables();
  const auto same_name = [](const std::pair<std::string, std::string>& variable) {
    return _stricmp(variable.first.c_str(), "kelvo_mixed_case") == 0;
  };
  EXPECT_EQ(std::count_if(variables.begin(), variables.end(), same_name), 1);
  EXPECT_EQ(environment_variable("Kelvo_Mixed_Case"), "second");
}

}  // namespace
}  // namespace platform::os
