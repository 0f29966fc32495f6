#pragma once

// A time zone written as a POSIX TZ rule: "CET-1CEST,M3.5.0,M10.5.0/3", "UTC0", "<+0530>-5:30".
// POSIX systems read such a TZ themselves; on Windows the program reads it, so that TZ can name
// a zone there too.

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::time {

class TzRule {
 public:
  // When daylight saving time begins or ends, as the rule writes it.
  struct Transition {
    enum class Kind { JulianNoLeap, ZeroBasedDay, MonthWeekDay } kind = Kind::MonthWeekDay;
    unsigned day = 0;                 // Jn: 1 to 365; n: 0 to 365; Mm.w.d: d, 0 (Sunday) to 6
    unsigned week = 0;                // Mm.w.d: 1 to 5, 5 the last
    unsigned month = 0;               // Mm.w.d: 1 to 12
    std::int32_t seconds = 2 * 3600;  // local time of day; may lie outside 0 to 24 hours
  };

  // None when the text is not such a rule (a zone name such as "Europe/Berlin", for instance).
  // A name alone ("UTC") stands for offset 0; daylight saving time without dates follows the
  // US dates (M3.2.0,M11.1.0).
  static std::optional<TzRule> parse(std::string_view text);

  // Seconds east of UTC at the instant.
  std::int32_t offset_at(std::int64_t unix_seconds) const;

 private:
  struct Daylight {
    std::int32_t offset = 0;
    Transition start;
    Transition end;
  };

  std::int64_t transition_at(std::int64_t year, const Transition& transition,
                             std::int32_t offset_before) const;

  std::int32_t standard_offset_ = 0;
  std::optional<Daylight> daylight_;
};

}  // namespace platform::time
