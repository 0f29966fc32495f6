#include "platform/os/process.hpp"

#include "platform/debug/formatter.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

TEST(OsProcess, RefusesWhatCannotBeStarted) {
  struct Case {
    std::string name;
    Command command;
    IoErrorKind kind;
  };
  const Case cases[] = {
      {"unknown program", {"kelvo-no-such-program-here", {}, {}}, IoErrorKind::NotFound},
      {"empty program", {"", {}, {}}, IoErrorKind::NotFound},
      {"missing path", {"/nonexistent/dir/prog", {}, {}}, IoErrorKind::NotFound},
      {"NUL in an argument", {"true", {std::string("a\0b", 3)}, {}}, IoErrorKind::InvalidInput},
      {"'=' in a variable name", {"true", {}, {{"A=B", "c"}}}, IoErrorKind::InvalidInput},
  };
  for (const auto& c : cases) {
    auto status = run_and_wait(c.command);
    ASSERT_FALSE(status) << c.name;
    EXPECT_EQ(status.error().kind(), c.kind) << c.name << ": " << status.error().message();
  }
}

TEST(OsProcess, DebugTextQuotesProgramAndEachArgument) {
  const Command command{"sh", {"-c", "vi \"a b\"\n"}, {{"SECRET", "not shown"}}};
  EXPECT_EQ(debug::to_debug(command), R"("sh" "-c" "vi \"a b\"\n")");
}

}  // namespace
}  // namespace platform::os
