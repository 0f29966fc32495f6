/*
 * Parses POSIX TZ rules and gives the UTC offset they yield at an instant. RuleReader consumes the
 * text from left to right, reading zone names, signed clock values and transition dates. Each step
 * returns none on a mismatch, so parse can give up at once. parse fills in the standard offset
 * and, when the rule has one, a daylight offset with its two transitions. offset_at takes the year
 * from standard local time, turns each transition into a UTC instant through transition_at and
 * day_of_transition, and checks which side of them the instant falls on.
 */
#include "platform/time/tz_rule.hpp"

#include <cctype>

#include "platform/time/civil.hpp"

namespace platform::time {
namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

// Reads the rule from left to right; each step fails by returning none.
class RuleReader {
 public:
  explicit RuleReader(std::string_view text) : text_(text) {}

  bool at_end() const { return pos_ == text_.size(); }
  bool take(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  // Three or more letters, or <...> holding letters, digits, "+" and "-".
  bool name() {
    // A quoted name may hold digits and signs, as in <+0530>. The three-character minimum excludes
    // the brackets, and a missing > refuses the rule.
    if (take('<')) {
      const std::size_t start = pos_;
      while (pos_ < text_.size() && (std::isalnum(byte()) || byte() == '+' || byte() == '-'))
        ++pos_;
      return pos_ - start >= 3 && take('>');
    }
    const std::size_t start = pos_;
    while (pos_ < text_.size() && std::isalpha(byte()))
      ++pos_;
    return pos_ - start >= 3;
  }

  // [+-]hh[:mm[:ss]] with hh up to `max_hours`, as seconds.
  std::optional<std::int32_t> clock(int max_hours) {
    const bool negative = take('-');
    if (!negative)
      take('+');
    // Hours go through number, which reads at most three digits. Minutes and seconds each follow a
    // colon and run 0 to 59, so 5:30 gives 19800 seconds.
    auto hours = number(0, static_cast<unsigned>(max_hours));
    if (!hours)
      return std::nullopt;
    std::int32_t seconds = static_cast<std::int32_t>(*hours) * 3600;
    for (const std::int32_t unit : {60, 1}) {
      if (!take(':'))
        break;
      auto part = number(0, 59);
      if (!part)
        return std::nullopt;
      seconds += static_cast<std::int32_t>(*part) * unit;
    }
    return negative ? -seconds : seconds;
  }

  std::optional<TzRule::Transition> transition() {
    using Kind = TzRule::Transition::Kind;
    TzRule::Transition result;
    std::optional<unsigned> day;
    // J counts days 1 to 365 and skips February 29, a bare number counts 0 to 365 and includes it,
    // and M takes a month, week and weekday, each checked against its own range.
    if (take('J')) {
      result.kind = Kind::JulianNoLeap;
      day = number(1, 365);
    } else if (take('M')) {
      // A missing or out-of-range part leaves day empty, which refuses the whole transition below.
      // For M, kind keeps its MonthWeekDay default.
      auto month = number(1, 12);
      auto week = month && take('.') ? number(1, 5) : std::nullopt;
      day = week && take('.') ? number(0, 6) : std::nullopt;
      result.month = month.value_or(0);
      result.week = week.value_or(0);
    } else {
      result.kind = Kind::ZeroBasedDay;
      day = number(0, 365);
    }
    if (!day)
      return std::nullopt;
    result.day = *day;
    if (take('/')) {
      // A transition time may carry a sign and reach 167 hours, so adding it to the day's start
      // can land on an earlier or later day.
      auto seconds = clock(167);
      if (!seconds)
        return std::nullopt;
      result.seconds = *seconds;
    }
    return result;
  }

 private:
  int byte() const { return static_cast<unsigned char>(text_[pos_]); }

  std::optional<unsigned> number(unsigned min, unsigned max) {
    const std::size_t start = pos_;
    unsigned value = 0;
    // Reading stops after three digits, leaving any further digit for the next step to meet.
    while (pos_ < text_.size() && std::isdigit(byte()) && pos_ - start < 3) {
      value = value * 10 + static_cast<unsigned>(byte() - '0');
      ++pos_;
    }
    if (pos_ == start || value < min || value > max)
      return std::nullopt;
    return value;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// Day of the week of a day count, 0 for Sunday (1970-01-01 was a Thursday).
unsigned weekday(std::int64_t days) {
  // Adding 4 makes day 0 a Thursday, and the extra +7 with % corrects a negative remainder: day -1
  // gives (3 + 7) % 7 = 3, Wednesday.
  return static_cast<unsigned>(((days + 4) % 7 + 7) % 7);
}

std::int64_t day_of_transition(std::int64_t year, const TzRule::Transition& transition) {
  using Kind = TzRule::Transition::Kind;
  const std::int64_t new_year = days_from_civil({year, 1, 1});
  switch (transition.kind) {
    case Kind::JulianNoLeap: {
      // Counts 1 to 365 and never the leap day.
      const bool after_leap_day = is_leap_year(year) && transition.day >= 60;
      return new_year + transition.day - 1 + (after_leap_day ? 1 : 0);
    }
    case Kind::ZeroBasedDay:
      return new_year + transition.day;
    case Kind::MonthWeekDay: {
      const std::int64_t first = days_from_civil({year, transition.month, 1});
      // Finds the given weekday on or after the 1st, then moves week - 1 weeks on. For week 5 of
      // March 2021, whose 1st is a Monday, the first Sunday is the 7th and adding 28 gives the
      // 35th, which the loop steps back to the 28th.
      std::int64_t day = first + (transition.day + 7 - weekday(first)) % 7 +
                         std::int64_t{7} * (transition.week - 1);
      // Week 5 is the last such weekday, which may be the fourth.
      while (day - first >= days_in_month(year, transition.month))
        day -= 7;
      return day;
    }
  }
  return new_year;
}

}  // namespace

std::optional<TzRule> TzRule::parse(std::string_view text) {
  RuleReader reader(text);
  TzRule zone;
  if (!reader.name())
    return std::nullopt;
  // A name alone leaves offset 0 and no daylight time.
  if (reader.at_end())
    return zone;
  // The rule's offsets count west of UTC, ours east.
  const auto standard = reader.clock(24);
  if (!standard)
    return std::nullopt;
  zone.standard_offset_ = -*standard;
  if (reader.at_end())
    return zone;
  if (!reader.name())
    return std::nullopt;
  Daylight daylight;
  daylight.offset = zone.standard_offset_ + 3600;
  // A comma or the end right after the daylight name means no explicit offset. Anything else must
  // be an offset, followed in turn by a comma or the end.
  if (!reader.at_end() && !reader.take(',')) {
    const auto offset = reader.clock(24);
    if (!offset)
      return std::nullopt;
    daylight.offset = -*offset;
    if (!reader.at_end() && !reader.take(','))
      return std::nullopt;
  }
  if (reader.at_end()) {
    // The fields are in the order kind, day, week, month: Sunday of week 2 in March and of week 1
    // in November, each at the default 02:00.
    daylight.start = {Transition::Kind::MonthWeekDay, 0, 2, 3};
    daylight.end = {Transition::Kind::MonthWeekDay, 0, 1, 11};
  } else {
    auto start = reader.transition();
    // Once a comma follows, both dates are required and nothing may trail the second, so
    // "CET-1CEST,M3.5.0" is refused.
    auto end = start && reader.take(',') ? reader.transition() : std::nullopt;
    if (!end || !reader.at_end())
      return std::nullopt;
    daylight.start = *start;
    daylight.end = *end;
  }
  zone.daylight_ = daylight;
  return zone;
}

std::int64_t TzRule::transition_at(std::int64_t year, const Transition& transition,
                                   std::int32_t offset_before) const {
  // The time of day is read on the clock in force before the change, so subtracting that offset
  // gives UTC. CET's M10.5.0/3 in 2024 is October 27 at 03:00 under +7200, that is 01:00 UTC.
  return day_of_transition(year, transition) * kSecondsPerDay + transition.seconds - offset_before;
}

std::int32_t TzRule::offset_at(std::int64_t unix_seconds) const {
  if (!daylight_)
    return standard_offset_;
  // Floor division of local standard time into days, so instants before 1970 get the right day and
  // therefore the right year, even during daylight time.
  const std::int64_t local_days = (unix_seconds + standard_offset_) / kSecondsPerDay -
                                  ((unix_seconds + standard_offset_) % kSecondsPerDay < 0 ? 1 : 0);
  const std::int64_t year = civil_from_days(local_days).year;
  // The start is measured on standard time and the end on daylight time, matching the clock that
  // runs before each.
  const std::int64_t start = transition_at(year, daylight_->start, standard_offset_);
  const std::int64_t end = transition_at(year, daylight_->end, daylight_->offset);
  // South of the equator daylight saving time spans the turn of the year.
  const bool daylight = start < end ? start <= unix_seconds && unix_seconds < end
                                    : !(end <= unix_seconds && unix_seconds < start);
  // For the AEST rule in 2024, the end (April 6, 16:00 UTC) comes before the start (October 5,
  // 16:00 UTC), so daylight time is everything outside that span.
  return daylight ? daylight_->offset : standard_offset_;
}

}  // namespace platform::time
