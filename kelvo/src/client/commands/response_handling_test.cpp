#include "kelvo/src/client/commands/response_handling.hpp"

#include <string>

#include "platform/os/scoped_env_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using kelvo_lib::Response;

struct Handled {
  CommandResult result;
  std::string out;
  std::string err;
};

Handled handle(Response response) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  CommandResult result = handle_response(OutputStyle{true, false}, std::move(response));
  std::string out = testing::internal::GetCapturedStdout();
  return {std::move(result), std::move(out), testing::internal::GetCapturedStderr()};
}

TEST(CommandsHandleResponse, AFailureEndsWithExitCodeOneAndItsTextInRedOnStandardError) {
  platform::os::ScopedEnv no_color;
  no_color.set("NO_COLOR", std::nullopt);
  const struct {
    Response response;
    int exit_code;
    std::string out;
    std::string err;
  } cases[] = {
      {{Response::Failure{"Task 3 is not running"}},
       1,
       "",
       "\x1b[38;5;9mTask 3 is not running\x1b[0m\n"},
      {{Response::Success{"Tasks are being started"}}, 0, "Tasks are being started\n", ""},
      {{Response::Close{}}, 0, "", ""},
  };
  for (const auto& c : cases) {
    const Handled handled = handle(c.response);
    ASSERT_TRUE(handled.result) << c.response.name();
    EXPECT_EQ(handled.result->value, c.exit_code) << c.response.name();
    EXPECT_EQ(handled.out, c.out) << c.response.name();
    EXPECT_EQ(handled.err, c.err) << c.response.name();
  }
}

}  // namespace
}  // namespace kelvo
