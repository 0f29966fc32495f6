#include "platform/time/strict_parse.hpp"

#include <optional>

#include <gtest/gtest.h>

namespace platform::time {
namespace {

struct Case {
  std::string_view text;
  std::optional<ParseError> error;
};

template <typename Parse>
void expect_cases(Parse parse, std::initializer_list<Case> cases) {
  for (const auto& [text, error] : cases) {
    const auto result = parse(text);
    if (error) {
      ASSERT_FALSE(result.has_value()) << text;
      EXPECT_EQ(message(result.error()), message(*error)) << text;
    } else {
      EXPECT_TRUE(result.has_value()) << text;
    }
  }
}

TEST(TimeStrictParse, ReadsDatesAndRefusesEverythingElse) {
  EXPECT_EQ(*parse_strict_date("2024-02-29"), (CivilDate{2024, 2, 29}));
  expect_cases(parse_strict_date, {
                                      {"0000-01-01", std::nullopt},
                                      {"2024-13-01", ParseError::OutOfRange},
                                      {"2024-04-31", ParseError::OutOfRange},
                                      {"2023-02-29", ParseError::OutOfRange},
                                      {"2024-00-10", ParseError::OutOfRange},
                                      {"2024-05", ParseError::PrematureEnd},
                                      {"", ParseError::PrematureEnd},
                                      {"2024-05-01 ", ParseError::TrailingInput},
                                      {"2024 - 05 - 01", ParseError::InvalidCharacters},
                                      {"24-05-01", ParseError::InvalidCharacters},
                                  });
}

TEST(TimeStrictParse, ReadsTimesWithSecondsOnly) {
  EXPECT_EQ(*parse_strict_time("23:59:59"), (TimeOfDay{23, 59, 59}));
  expect_cases(parse_strict_time, {
                                      {"00:00:00", std::nullopt},
                                      {"12:30", ParseError::PrematureEnd},
                                      {"24:00:00", ParseError::OutOfRange},
                                      {"12:60:00", ParseError::OutOfRange},
                                      {"12:30:00x", ParseError::TrailingInput},
                                      {"12 :30:00", ParseError::InvalidCharacters},
                                  });
}

TEST(TimeStrictParse, ReadsDateTimesWithAnyWhiteSpaceBetween) {
  const LocalFields expected{.date = {2023, 5, 21}, .hour = 12, .minute = 3, .second = 17};
  for (const std::string_view text :
       {"2023-05-2112:03:17", "2023-05-21 12:03:17", "2023-05-21 \t 12:03:17"}) {
    const auto fields = parse_strict_date_time(text);
    ASSERT_TRUE(fields.has_value()) << text;
    EXPECT_EQ(*fields, expected) << text;
  }
  expect_cases(parse_strict_date_time, {
                                           {"2023-05-21 12:03", ParseError::PrematureEnd},
                                           {"2023-02-30 12:03:00", ParseError::OutOfRange},
                                           {"2023-05-21T12:03:00", ParseError::InvalidCharacters},
                                       });
}

}  // namespace
}  // namespace platform::time
