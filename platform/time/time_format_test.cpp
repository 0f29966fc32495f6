/*
 * Checks TimeFormat against fixed date-times. One table pairs formats with the exact text expected
 * for a Thursday at UTC+02:00 or a Sunday at UTC-09:30, covering padding flags, ISO weeks across a
 * year boundary, years outside 0 to 9999 and negative offsets. A second table lists formats that
 * parse must refuse, each with its exact message.
 */
#include "platform/time/time_format.hpp"

#include <gtest/gtest.h>

namespace platform::time {
namespace {

// Builds a value from local wall-clock fields and an offset in seconds east of UTC. It
// dereferences the result, so each call must describe a valid date-time.
DateTime at(CivilDate date, unsigned hour, unsigned minute, unsigned second, std::int32_t offset) {
  return *DateTime::from_local_fields(LocalFields{date, hour, minute, second, 0}, offset);
}

TEST(TimeFormat, Renders) {
  // A Thursday afternoon at UTC+02:00, and a Sunday morning at UTC-09:30.
  const DateTime thursday = at({2003, 7, 3}, 14, 5, 9, 7200);
  const DateTime sunday = at({2021, 1, 3}, 0, 7, 0, -34200);
  const struct {
    std::string format;
    DateTime value;
    std::string text;
  } cases[] = {
      {"%H:%M:%S", thursday, "14:05:09"},
      {"%Y-%m-%d\n%H:%M:%S", thursday, "2003-07-03\n14:05:09"},
      {"%F %T %R", thursday, "2003-07-03 14:05:09 14:05"},
      {"%a %A %b %h %B", thursday, "Thu Thursday Jul Jul July"},
      {"%c|%x|%X|%D", thursday, "Thu Jul  3 14:05:09 2003|07/03/03|14:05:09|07/03/03"},
      {"%I %l %p %P %r", thursday, "02  2 PM pm 02:05:09 PM"},
      {"%I %l %p %k", sunday, "12 12 AM  0"},
      {"%e|%-d|%_m|%-H|%0e", thursday, " 3|3| 7|14|03"},
      {"%j %u %w %U %W %V %G %g", thursday, "184 4 4 26 26 27 2003 03"},
      // 2021-01-03 is a Sunday of ISO week 53 of 2020.
      {"%j %u %w %U %W %V %G %g", sunday, "003 7 0 01 00 53 2020 20"},
      {"%C %y", sunday, "20 21"},
      {"%z %:z %Z", thursday, "+0200 +02:00 +02:00"},
      {"%z %:z", sunday, "-0930 -09:30"},
      {"%s", thursday, "1057233909"},
      {"100%% at%n%H%tok", thursday, "100% at\n14\tok"},
      {"", thursday, ""},
      {"plain text", thursday, "plain text"},
      {"%Y", at({10000, 1, 1}, 0, 0, 0, 0), "10000"},
      {"%Y %C %y", at({-44, 3, 15}, 0, 0, 0, 0), "-044 -1 56"},
      // A leap second shows as second 60.
      {"%S", *DateTime::from_unix(1483228799, 1'500'000'000, 0), "60"},
  };
  // ASSERT stops the test at the first format that fails to parse and prints its message, so
  // render never runs on an error.
  for (const auto& c : cases) {
    const auto format = TimeFormat::parse(c.format);
    ASSERT_TRUE(format) << c.format << ": " << format.error();
    EXPECT_EQ(format->render(c.value), c.text) << c.format;
  }
}

TEST(TimeFormat, RefusesWhatItCannotRender) {
  const struct {
    std::string format;
    std::string error;
  } cases[] = {
      {"%H:%M:%Q", "unknown conversion '%Q'"},
      {"%H:%", "incomplete conversion '%' at the end"},
      {"%-", "incomplete conversion '%-' at the end"},
      {"%-a", "unknown conversion '%-a'"},
      {"%:H", "unknown conversion '%:H'"},
      {"%.3f", "unknown conversion '%.'"},
  };
  // The messages name only what was read, which is why "%.3f" reports '%.' and "%-a" shows its
  // flag with the name it cannot pad.
  for (const auto& c : cases) {
    const auto format = TimeFormat::parse(c.format);
    ASSERT_FALSE(format) << c.format;
    EXPECT_EQ(format.error(), c.error);
  }
}

}  // namespace
}  // namespace platform::time
