#include "platform/time/rfc2822.hpp"

#include <gtest/gtest.h>

namespace platform::time {
namespace {

TEST(TimeRfc2822, WritesTheDateAtItsOwnOffset) {
  struct Case {
    LocalFields fields;
    std::int32_t offset;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {{{2003, 7, 1}, 10, 52, 37, 0}, 7200, "Tue, 1 Jul 2003 10:52:37 +0200"},
      {{{2026, 12, 14}, 0, 5, 9, 999'000'000}, -5 * 3600 - 1800, "Mon, 14 Dec 2026 00:05:09 -0530"},
      {{{2024, 2, 29}, 23, 59, 59, 0}, 0, "Thu, 29 Feb 2024 23:59:59 +0000"},
      {{{33, 3, 5}, 1, 2, 3, 0}, 0, "Sat, 5 Mar 0033 01:02:03 +0000"},
      {{{9999, 12, 31}, 23, 59, 59, 0}, 0, "Fri, 31 Dec 9999 23:59:59 +0000"},
      {{{10000, 1, 1}, 0, 0, 0, 0}, 0, std::nullopt},
      {{{-1, 12, 31}, 0, 0, 0, 0}, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_rfc2822(*DateTime::from_local_fields(c.fields, c.offset)), c.expected);
  }
}

}  // namespace
}  // namespace platform::time
