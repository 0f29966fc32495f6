#include "kelvo/src/client/cli/date_expression.hpp"

#include <array>
#include <string>
#include <vector>

#include "kelvo/src/client/cli/clock_time.hpp"
#include "platform/time/civil.hpp"
#include "platform/time/local_instants.hpp"

namespace kelvo {

namespace {

using platform::time::CivilDate;
using platform::time::DateTime;

constexpr std::int64_t kDay = 86'400;
// Amounts beyond this many seconds (about 3 million years) leave the date range anyway; the cap
// keeps every sum far from overflow.
constexpr std::int64_t kMaxSeconds = std::int64_t{1} << 50;

// The expression's words, lower-cased, a trailing comma dropped ("April 1, 2020").
class Words {
 public:
  explicit Words(std::string_view text) {
    std::string word;
    for (char c : text) {
      if (c == ' ' || c == '\t') {
        push(word);
        continue;
      }
      word += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    push(word);
  }

  bool done() const { return at_ >= words_.size(); }
  std::optional<std::string_view> peek(std::size_t ahead = 0) const {
    if (at_ + ahead >= words_.size())
      return std::nullopt;
    return words_[at_ + ahead];
  }
  void skip(std::size_t count = 1) { at_ += count; }
  std::size_t position() const { return at_; }
  void rewind(std::size_t position) { at_ = position; }

 private:
  void push(std::string& word) {
    if (!word.empty() && word.back() == ',')
      word.pop_back();
    if (!word.empty())
      words_.push_back(word);
    word.clear();
  }

  std::vector<std::string> words_;
  std::size_t at_ = 0;
};

struct DatePart {
  std::optional<std::int64_t> year;  // the current year when absent
  unsigned month = 1;
  unsigned day = 1;
};

std::optional<unsigned> small_number(std::string_view text, unsigned min, unsigned max) {
  const auto value = parse_count(text);
  if (!value || text.size() > 2 || *value < min || *value > max)
    return std::nullopt;
  return static_cast<unsigned>(*value);
}

std::optional<std::int64_t> year_number(std::string_view text) {
  if (text.size() > 6)
    return std::nullopt;
  return parse_count(text);
}

template <std::size_t N>
std::optional<unsigned> name_index(std::string_view word,
                                   const std::array<std::string_view, N>& names) {
  for (unsigned i = 0; i < N; ++i) {
    if (word == names[i] || (word.size() == 3 && names[i].starts_with(word)))
      return i;
  }
  return std::nullopt;
}

std::optional<unsigned> month_name(std::string_view word) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "january", "february", "march",     "april",   "may",      "june",
      "july",    "august",   "september", "october", "november", "december"};
  if (word == "sept")
    return 9;
  const auto index = name_index(word, kMonths);
  return index ? std::optional<unsigned>(*index + 1) : std::nullopt;
}

// 0 for Monday.
std::optional<unsigned> weekday_name(std::string_view word) {
  static constexpr std::array<std::string_view, 7> kWeekdays = {
      "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};
  return name_index(word, kWeekdays);
}

unsigned weekday_of(const CivilDate& date) {
  // 1970-01-01 was a Thursday.
  const std::int64_t days = platform::time::days_from_civil(date) + 3;
  return static_cast<unsigned>(((days % 7) + 7) % 7);
}

// "2020-04-01" or "2020-4-1".
std::optional<DatePart> iso_date(std::string_view text) {
  const auto first = text.find('-');
  const auto second = text.find('-', first + 1);
  if (first == 0 || first == std::string_view::npos || second == std::string_view::npos)
    return std::nullopt;
  const auto year = year_number(text.substr(0, first));
  const auto month = small_number(text.substr(first + 1, second - first - 1), 1, 12);
  const auto day = small_number(text.substr(second + 1), 1, 31);
  if (!year || !month || !day)
    return std::nullopt;
  return DatePart{*year, *month, *day};
}

// "4/1" (month first) or "4/1/2020".
std::optional<DatePart> slash_date(std::string_view text) {
  const auto first = text.find('/');
  if (first == std::string_view::npos)
    return std::nullopt;
  const auto second = text.find('/', first + 1);
  const auto month = small_number(text.substr(0, first), 1, 12);
  const auto day = small_number(
      text.substr(first + 1, second == std::string_view::npos ? second : second - first - 1), 1,
      31);
  if (!month || !day)
    return std::nullopt;
  DatePart date{std::nullopt, *month, *day};
  if (second != std::string_view::npos) {
    date.year = year_number(text.substr(second + 1));
    if (!date.year)
      return std::nullopt;
  }
  return date;
}

// "+01:00", "-0500" or "z".
std::optional<std::int32_t> utc_offset(std::string_view text) {
  if (text == "z")
    return 0;
  if (text.size() < 3 || (text[0] != '+' && text[0] != '-'))
    return std::nullopt;
  std::string digits;
  for (char c : text.substr(1)) {
    if (c != ':')
      digits += c;
  }
  if (digits.size() != 4 || text.substr(1).find(':') != text.substr(1).rfind(':'))
    return std::nullopt;
  const auto hours = small_number(std::string_view(digits).substr(0, 2), 0, 23);
  const auto minutes = small_number(std::string_view(digits).substr(2), 0, 59);
  if (!hours || !minutes)
    return std::nullopt;
  const std::int32_t seconds = static_cast<std::int32_t>(*hours * 3600 + *minutes * 60);
  return text[0] == '-' ? -seconds : seconds;
}

struct TimeWithOffset {
  ClockTime time;
  std::optional<std::int32_t> offset;
};

// A time at the cursor, with an offset written onto it ("18:30:00+01:00", "18:30z") or as the
// next word.
std::optional<TimeWithOffset> time_at(Words& words) {
  const auto word = words.peek();
  if (!word)
    return std::nullopt;
  std::string_view text = *word;
  std::optional<std::int32_t> offset;
  if (const auto sign = text.find_first_of("+-"); sign != std::string_view::npos && sign > 0) {
    offset = utc_offset(text.substr(sign));
    if (!offset)
      return std::nullopt;
    text = text.substr(0, sign);
  } else if (text.size() > 1 && text.back() == 'z') {
    offset = 0;
    text.remove_suffix(1);
  }
  bool used_next = false;
  const auto time = parse_clock_time(text, offset ? std::nullopt : words.peek(1), used_next);
  if (!time)
    return std::nullopt;
  words.skip(used_next ? 2 : 1);
  if (!offset) {
    if (const auto next = words.peek(); next && (offset = utc_offset(*next)))
      words.skip();
  }
  return TimeWithOffset{*time, offset};
}

std::optional<ClockTime> plain_time_at(Words& words) {
  const auto start = words.position();
  const auto time = time_at(words);
  if (time && !time->offset)
    return time->time;
  words.rewind(start);
  return std::nullopt;
}

// The instant a local clock shows as `date` and `time`; the earlier one when it shows it twice.
std::optional<DateTime> local_at(const CivilDate& date, const ClockTime& time) {
  if (date.day > platform::time::days_in_month(date.year, date.month))
    return std::nullopt;
  const auto instants =
      platform::time::local_instants({date, time.hour, time.minute, time.second, time.nanosecond});
  if (instants.empty())
    return std::nullopt;
  return instants.front();
}

CivilDate add_days(const CivilDate& date, std::int64_t days) {
  return platform::time::civil_from_days(platform::time::days_from_civil(date) + days);
}

// The first instant from `from` on (after it, when `strictly`) at which the local clock shows
// `time`, on the weekday `weekday` when given.
std::optional<DateTime> next_at_clock(const DateTime& from, const ClockTime& time, bool strictly,
                                      std::optional<unsigned> weekday = std::nullopt) {
  const CivilDate start = from.local_fields().date;
  // Two weeks: the wanted weekday may fall on a day whose time is skipped.
  for (std::int64_t ahead = 0; ahead <= 14; ++ahead) {
    const CivilDate date = add_days(start, ahead);
    if (weekday && weekday_of(date) != *weekday)
      continue;
    const auto candidate = local_at(date, time);
    if (candidate && (strictly ? *candidate > from : *candidate >= from))
      return candidate;
  }
  return std::nullopt;
}

std::optional<DateTime> seconds_after(const DateTime& base, std::int64_t seconds) {
  const auto moved = DateTime::from_unix(base.unix_seconds() + seconds, base.nanosecond(), 0);
  if (!moved)
    return std::nullopt;
  return moved->to_local();
}

// Dates: ISO, month first with slashes, or with a month name; then an optional time.
std::optional<DateTime> absolute(Words& words, const DateTime& now) {
  const std::string_view first = *words.peek();
  std::optional<DatePart> date;
  std::optional<TimeWithOffset> time;
  if (const auto t = first.find('t'); t != std::string_view::npos && iso_date(first.substr(0, t))) {
    // "2020-04-01t18:30:00": read the time part as a word of its own.
    date = iso_date(first.substr(0, t));
    Words rest(first.substr(t + 1));
    time = time_at(rest);
    if (!time || !rest.done())
      return std::nullopt;
    words.skip();
  } else if ((date = iso_date(first)) || (date = slash_date(first))) {
    words.skip();
  } else if (const auto month = month_name(first)) {
    const auto day = words.peek(1) ? small_number(*words.peek(1), 1, 31) : std::nullopt;
    if (!day)
      return std::nullopt;
    date = DatePart{std::nullopt, *month, *day};
    words.skip(2);
  } else if (const auto day = small_number(first, 1, 31);
             day && words.peek(1) && month_name(*words.peek(1))) {
    date = DatePart{std::nullopt, *month_name(*words.peek(1)), *day};
    words.skip(2);
  } else {
    return std::nullopt;
  }
  // A bare number after a named month is its year, unless "am"/"pm" makes it a time.
  if (!date->year && !time && words.peek() && words.peek(1) != "am" && words.peek(1) != "pm") {
    if (const auto year = year_number(*words.peek())) {
      date->year = year;
      words.skip();
    }
  }
  if (!time && !words.done()) {
    time = time_at(words);
    if (!time)
      return std::nullopt;
  }
  const CivilDate civil{date->year.value_or(now.local_fields().date.year), date->month, date->day};
  const ClockTime clock = time ? time->time : ClockTime{};
  if (time && time->offset) {
    if (civil.day > platform::time::days_in_month(civil.year, civil.month))
      return std::nullopt;
    const auto instant = DateTime::from_local_fields(
        {civil, clock.hour, clock.minute, clock.second, clock.nanosecond}, *time->offset);
    if (!instant)
      return std::nullopt;
    return instant->to_local();
  }
  return local_at(civil, clock);
}

// "wednesday" or "wednesday 10:30pm": the closest such moment after now.
std::optional<DateTime> weekday(Words& words, const DateTime& now) {
  const auto day = weekday_name(*words.peek());
  if (!day)
    return std::nullopt;
  words.skip();
  ClockTime time;
  if (!words.done()) {
    const auto given = plain_time_at(words);
    if (!given)
      return std::nullopt;
    time = *given;
  }
  return next_at_clock(now, time, true, day);
}

struct Amount {
  std::int64_t months = 0;
  std::int64_t days = 0;
  std::int64_t seconds = 0;
};

struct Unit {
  std::int64_t seconds = 0;
  std::int64_t days = 0;
  std::int64_t months = 0;
};

std::optional<Unit> unit_named(std::string_view name) {
  struct Named {
    std::array<std::string_view, 5> names;
    Unit unit;
  };
  static constexpr std::array<Named, 7> kUnits = {{
      {{"s", "sec", "secs", "second", "seconds"}, {1, 0, 0}},
      {{"m", "min", "mins", "minute", "minutes"}, {60, 0, 0}},
      {{"h", "hr", "hrs", "hour", "hours"}, {3'600, 0, 0}},
      {{"d", "day", "days", "", ""}, {0, 1, 0}},
      {{"w", "week", "weeks", "", ""}, {0, 7, 0}},
      {{"month", "months", "", "", ""}, {0, 0, 1}},
      {{"y", "yr", "yrs", "year", "years"}, {0, 0, 12}},
  }};
  if (name.empty())
    return std::nullopt;
  for (const auto& named : kUnits) {
    for (const auto candidate : named.names) {
      if (candidate == name)
        return named.unit;
    }
  }
  return std::nullopt;
}

// Adds `count` units; false when the amount grows beyond every representable date.
bool add_amount(Amount& amount, std::int64_t count, const Unit& unit) {
  if (count > kMaxSeconds / kDay)
    return false;
  amount.seconds += count * unit.seconds;
  amount.days += count * unit.days;
  amount.months += count * unit.months;
  return amount.seconds <= kMaxSeconds && amount.days <= kMaxSeconds / kDay &&
         amount.months <= kMaxSeconds / kDay;
}

// Months and years count from today's midnight; days and weeks keep the clock time (or, where a
// change of offset skips it, count 24 hours a day); hours, minutes and seconds are exact.
std::optional<DateTime> moved(const DateTime& now, const Amount& amount) {
  const platform::time::LocalFields fields = now.local_fields();
  std::optional<DateTime> base = now;
  if (amount.months != 0) {
    const std::int64_t month_index =
        fields.date.year * 12 + (fields.date.month - 1) + amount.months;
    const std::int64_t year = month_index / 12;
    if (year > platform::time::kMaxYear)
      return std::nullopt;
    const auto month = static_cast<unsigned>(month_index % 12) + 1;
    const CivilDate date{year, month,
                         std::min(fields.date.day, platform::time::days_in_month(year, month))};
    base = local_at(add_days(date, amount.days), ClockTime{});
  } else if (amount.days != 0) {
    const ClockTime clock{fields.hour, fields.minute, fields.second, fields.nanosecond};
    base = local_at(add_days(fields.date, amount.days), clock);
    if (!base)
      base = seconds_after(now, amount.days * kDay);
  }
  if (base && amount.seconds != 0)
    base = seconds_after(*base, amount.seconds);
  return base;
}

// "4 months", "1 week", "1days", "3h", "1d 03:00": amounts from now, then optionally the closest
// given time from there on.
std::optional<DateTime> relative(Words& words, const DateTime& now) {
  Amount amount;
  bool any = false;
  while (const auto word = words.peek()) {
    const std::size_t digits = word->find_first_not_of("0123456789");
    if (digits == 0)
      break;
    const auto count = parse_count(word->substr(0, digits));
    if (!count)
      return std::nullopt;
    std::optional<Unit> unit;
    std::size_t used = 1;
    if (digits != std::string_view::npos) {
      unit = unit_named(word->substr(digits));
    } else if (const auto next = words.peek(1)) {
      unit = unit_named(*next);
      used = 2;
    }
    if (!unit)
      break;
    if (!add_amount(amount, *count, *unit))
      return std::nullopt;
    words.skip(used);
    any = true;
  }
  if (!any)
    return std::nullopt;
  const auto base = moved(now, amount);
  if (!base || words.done())
    return base;
  const auto time = plain_time_at(words);
  if (!time)
    return std::nullopt;
  return next_at_clock(*base, *time, false);
}

// "10:30pm" alone: the closest such moment after now.
std::optional<DateTime> time_alone(Words& words, const DateTime& now) {
  const auto time = plain_time_at(words);
  if (!time)
    return std::nullopt;
  return next_at_clock(now, *time, true);
}

}  // namespace

std::optional<DateTime> parse_date_expression(std::string_view text, const DateTime& now) {
  using Form = std::optional<DateTime> (*)(Words&, const DateTime&);
  for (Form form : {&absolute, &weekday, &relative, &time_alone}) {
    Words words(text);
    if (words.done())
      return std::nullopt;
    const auto result = form(words, now);
    if (result && words.done())
      return result;
  }
  return std::nullopt;
}

}  // namespace kelvo
