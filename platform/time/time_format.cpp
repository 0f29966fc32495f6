/*
 * Turns a strftime-style format into a list of items once, then renders any number of date-times
 * with it. parse_into walks the format: runs of plain text become items with conversion 0, each
 * %-conversion has its flag and colon checked, and shorthand conversions such as %F are replaced
 * by the items of their expansion, so the list holds only basic conversions and text. render
 * builds one Calendar from the value's local fields and joins the text that render_item gives for
 * each item. Conversions that need no calendar, such as %s and %z, read the DateTime itself.
 */
#include "platform/time/time_format.hpp"

#include <array>
#include <fmt/format.h>

namespace platform::time {
namespace {

// Indexed by Calendar::weekday, with 0 for Sunday. %a takes the first three letters.
constexpr std::array<std::string_view, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// Conversions that stand for a sequence of others.
std::string_view expansion(char conversion) {
  // An empty result marks a conversion with no expansion. parse_into counts any non-empty result
  // as a known conversion.
  switch (conversion) {
    case 'c':
      return "%a %b %e %H:%M:%S %Y";
    case 'x':
    case 'D':
      return "%m/%d/%y";
    case 'X':
    case 'T':
      return "%H:%M:%S";
    case 'F':
      return "%Y-%m-%d";
    case 'R':
      return "%H:%M";
    case 'r':
      return "%I:%M:%S %p";
    default:
      return "";
  }
}

// Only the conversions listed here accept the -, _ and 0 flags. kOther lists the other conversions
// that do not expand.
constexpr std::string_view kNumeric = "YCyGgmdejuwUWVHkIlMSs";
constexpr std::string_view kOther = "bhBaApPzZnt%";

// Division rounded toward negative infinity, so %C and %y stay consistent for years before 1:
// floor_div(-44, 100) is -1, and -44 - (-100) gives a %y of 56.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  return a / b - (a % b != 0 && a < 0);
}

struct Calendar {
  LocalFields fields;
  std::int64_t days;     // since 1970-01-01
  unsigned weekday;      // 0 = Sunday
  unsigned day_of_year;  // 0-based
  std::int64_t iso_year;
  unsigned iso_week;

  explicit Calendar(const LocalFields& local) : fields(local) {
    days = days_from_civil(local.date);
    // In C++, % keeps the sign of days, so adding 11 lifts -6..6 to 5..17 before the second %. Day
    // 0 gives 11 % 7 = 4, Thursday, and day -1 gives 3, Wednesday.
    weekday = static_cast<unsigned>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    day_of_year = static_cast<unsigned>(days - days_from_civil({local.date.year, 1, 1}));
    // The ISO week holds the year's first Thursday; weeks start on Monday.
    const std::int64_t thursday = days - ((weekday + 6) % 7) + 3;
    // (weekday + 6) % 7 counts the days since Monday, so thursday is the Thursday of the date's
    // ISO week, and that Thursday's year is the ISO year. For Sunday 2021-01-03 it is 2020-12-31,
    // day 365 of 2020, so the week is 365 / 7 + 1 = 53.
    iso_year = civil_from_days(thursday).year;
    iso_week = static_cast<unsigned>((thursday - days_from_civil({iso_year, 1, 1})) / 7 + 1);
  }
};

// Pads to width characters, counting the minus sign: zeros go after the sign, spaces before it,
// and the '-' flag drops padding. For -44 at width 4 with zeros the fill is 4 - 2 - 1 = 1, giving
// -044. A value already that wide comes back unpadded.
std::string number(std::int64_t value, int width, char default_padding, char flag) {
  const char padding = flag == 0 ? default_padding : flag;
  if (padding == '-')
    return std::to_string(value);
  const std::string digits = std::to_string(value < 0 ? -value : value);
  const std::string sign = value < 0 ? "-" : "";
  const int fill = width - static_cast<int>(digits.size()) - static_cast<int>(sign.size());
  if (fill <= 0)
    return sign + digits;
  if (padding == '_')
    return std::string(fill, ' ') + sign + digits;
  return sign + std::string(fill, '0') + digits;
}

std::string offset_text(std::int32_t offset, bool colon) {
  const char sign = offset < 0 ? '-' : '+';
  // Leftover seconds of the offset are dropped, so only whole minutes show: -34200 gives 570
  // minutes, rendered -0930.
  const std::int32_t minutes = (offset < 0 ? -offset : offset) / 60;
  return fmt::format("{}{:02}{}{:02}", sign, minutes / 60, colon ? ":" : "", minutes % 60);
}

std::string render_item(const TimeFormat::Item& item, const Calendar& c, const DateTime& value) {
  const LocalFields& f = c.fields;
  const char flag = item.padding;
  // Hours 0 and 12 both show as 12 on the 12-hour clock.
  const unsigned hour12 = f.hour % 12 == 0 ? 12 : f.hour % 12;
  switch (item.conversion) {
    case 'Y':
      return number(f.date.year, 4, '0', flag);
    case 'C':
      return number(floor_div(f.date.year, 100), 2, '0', flag);
    case 'y':
      return number(f.date.year - floor_div(f.date.year, 100) * 100, 2, '0', flag);
    case 'G':
      return number(c.iso_year, 4, '0', flag);
    case 'g':
      return number(c.iso_year - floor_div(c.iso_year, 100) * 100, 2, '0', flag);
    case 'm':
      return number(f.date.month, 2, '0', flag);
    case 'd':
      return number(f.date.day, 2, '0', flag);
    case 'e':
      return number(f.date.day, 2, '_', flag);
    case 'j':
      return number(c.day_of_year + 1, 3, '0', flag);
    case 'u':
      return number(c.weekday == 0 ? 7 : c.weekday, 1, '0', flag);
    case 'w':
      return number(c.weekday, 1, '0', flag);
    case 'U':
      // %U counts weeks starting on Sunday, and days before the year's first Sunday fall in week
      // 0. %W does the same with Monday, using days since Monday. Day 183 of 2003, a Thursday,
      // gives (183 + 7 - 4) / 7 = 26.
      return number((c.day_of_year + 7 - c.weekday) / 7, 2, '0', flag);
    case 'W':
      return number((c.day_of_year + 7 - (c.weekday + 6) % 7) / 7, 2, '0', flag);
    case 'V':
      return number(c.iso_week, 2, '0', flag);
    case 'H':
      return number(f.hour, 2, '0', flag);
    case 'k':
      return number(f.hour, 2, '_', flag);
    case 'I':
      return number(hour12, 2, '0', flag);
    case 'l':
      return number(hour12, 2, '_', flag);
    case 'M':
      return number(f.minute, 2, '0', flag);
    case 'S':
      return number(f.second, 2, '0', flag);
    case 's':
      return number(value.unix_seconds(), 1, '0', flag);
    case 'b':
    case 'h':
      // Indexes the table directly, so the month must be 1 to 12.
      return std::string(kMonths[f.date.month - 1].substr(0, 3));
    case 'B':
      return std::string(kMonths[f.date.month - 1]);
    case 'a':
      return std::string(kWeekdays[c.weekday].substr(0, 3));
    case 'A':
      return std::string(kWeekdays[c.weekday]);
    case 'p':
      return f.hour < 12 ? "AM" : "PM";
    case 'P':
      return f.hour < 12 ? "am" : "pm";
    case 'z':
      return offset_text(value.offset_seconds(), item.colon);
    case 'Z':
      return offset_text(value.offset_seconds(), true);
    case 'n':
      return "\n";
    case 't':
      return "\t";
    case '%':
      return "%";
    default:
      // Literal text items, whose conversion is 0, end up here.
      return item.literal;
  }
}

// Appends the items of `format`; expansions are parsed in place.
std::optional<std::string> parse_into(std::string_view format,
                                      std::vector<TimeFormat::Item>& items) {
  std::size_t i = 0;
  while (i < format.size()) {
    const std::size_t percent = format.find('%', i);
    // Text up to the next percent sign, or to the end, becomes one literal item.
    if (percent != i) {
      const std::size_t end = percent == std::string_view::npos ? format.size() : percent;
      items.push_back({0, 0, false, std::string(format.substr(i, end - i))});
      i = end;
      continue;
    }
    const std::size_t start = i++;
    TimeFormat::Item item;
    // The flag comes first, then the colon, then the letter. In "%:-z" the '-' is therefore read
    // as the letter and refused.
    if (i < format.size() && (format[i] == '-' || format[i] == '_' || format[i] == '0')) {
      item.padding = format[i++];
    }
    if (i < format.size() && format[i] == ':') {
      item.colon = true;
      ++i;
    }
    // A flag or colon at the very end leaves no letter, and the whole remainder, such as "%-",
    // goes into the message.
    if (i >= format.size()) {
      return fmt::format("incomplete conversion '{}' at the end", format.substr(start));
    }
    item.conversion = format[i++];
    // The message shows the percent, any flag or colon, and one letter, so "%.3f" is reported as
    // '%.'.
    const std::string_view spec = format.substr(start, i - start);
    const bool numeric = kNumeric.find(item.conversion) != std::string_view::npos;
    const std::string_view expanded = expansion(item.conversion);
    const bool known =
        numeric || kOther.find(item.conversion) != std::string_view::npos || !expanded.empty();
    // Flags are refused on names, literals and expansions, and the colon on anything but z.
    if (!known || (item.padding != 0 && !numeric) || (item.colon && item.conversion != 'z')) {
      return fmt::format("unknown conversion '{}'", spec);
    }
    if (!expanded.empty()) {
      // Expansions are fixed strings of known conversions, so their items join the list in place
      // of the shorthand.
      parse_into(expanded, items);
    } else {
      items.push_back(item);
    }
  }
  return std::nullopt;
}

}  // namespace

Expected<TimeFormat, std::string> TimeFormat::parse(std::string_view format) {
  TimeFormat parsed;
  if (auto error = parse_into(format, parsed.items_))
    return Unexpected{std::move(*error)};
  return parsed;
}

std::string TimeFormat::render(const DateTime& value) const {
  // The calendar fields are worked out once per render, whatever the number of items.
  const Calendar calendar(value.local_fields());
  std::string text;
  for (const Item& item : items_)
    text += render_item(item, calendar, value);
  return text;
}

}  // namespace platform::time
