#pragma once

// Strict readers of the date and time forms "%F" (2024-05-01), "%X" (12:30:00) and "%F %X":
// fixed-width numbers, the separators exactly, nothing before or after.

#include <string_view>

#include "platform/base/expected.hpp"
#include "platform/time/civil.hpp"
#include "platform/time/date_time.hpp"
#include "platform/time/parse_error.hpp"

namespace platform::time {

struct TimeOfDay {
  unsigned hour = 0;
  unsigned minute = 0;
  unsigned second = 0;
  friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

// "%F": four-digit year, two-digit month and day.
Expected<CivilDate, ParseError> parse_strict_date(std::string_view text);

// "%X": two digits each for hour, minute and second.
Expected<TimeOfDay, ParseError> parse_strict_time(std::string_view text);

// "%F %X", where the space stands for any run of white space, also an empty one.
Expected<LocalFields, ParseError> parse_strict_date_time(std::string_view text);

}  // namespace platform::time
