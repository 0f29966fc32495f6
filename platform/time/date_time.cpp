#include "platform/time/date_time.hpp"

#include <chrono>
#include <cstdlib>
#include <fmt/format.h>

#include "platform/time/date_time_text.hpp"
#include "platform/time/local_zone.hpp"

namespace platform::time {
namespace {

constexpr int kSecondsPerHour = 3'600;
constexpr std::int64_t kSecondsPerDay = 24 * kSecondsPerHour;
constexpr std::int64_t kMinUnixSeconds = days_from_civil({kMinYear, 1, 1}) * kSecondsPerDay;
constexpr std::int64_t kMaxUnixSeconds =
    days_from_civil({kMaxYear, 12, 31}) * kSecondsPerDay + kSecondsPerDay - 1;

constexpr bool offset_in_range(std::int32_t offset_seconds) {
  return offset_seconds > -kMaxOffset && offset_seconds < kMaxOffset;
}

// Floor division, so that times before 1970 fall on the right day.
constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

}  // namespace

std::optional<DateTime> DateTime::from_unix(std::int64_t unix_seconds, std::uint32_t nanosecond,
                                            std::int32_t offset_seconds) {
  if (unix_seconds < kMinUnixSeconds || unix_seconds > kMaxUnixSeconds ||
      nanosecond >= 2 * kNanosPerSecond || !offset_in_range(offset_seconds)) {
    return std::nullopt;
  }
  return DateTime(unix_seconds, nanosecond, offset_seconds);
}

std::optional<DateTime> DateTime::from_local_fields(const LocalFields& fields,
                                                    std::int32_t offset_seconds) {
  const CivilDate& date = fields.date;
  if (date.year < kMinYear - 1 || date.year > kMaxYear + 1 || date.month < 1 || date.month > 12 ||
      date.day < 1 || date.day > days_in_month(date.year, date.month) || fields.hour > 23 ||
      fields.minute > 59 || fields.second > 60 || fields.nanosecond >= kNanosPerSecond ||
      !offset_in_range(offset_seconds)) {
    return std::nullopt;
  }
  // A leap second is held as the second before it with a nanosecond count from 10^9 on.
  const bool leap = fields.second == 60;
  const std::int64_t local_seconds = days_from_civil(date) * kSecondsPerDay +
                                     fields.hour * kSecondsPerHour + fields.minute * 60 +
                                     (leap ? 59 : fields.second);
  return from_unix(local_seconds - offset_seconds, fields.nanosecond + (leap ? kNanosPerSecond : 0),
                   offset_seconds);
}

DateTime DateTime::now() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  const auto seconds = std::chrono::floor<std::chrono::seconds>(since_epoch);
  const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch - seconds);
  return DateTime(seconds.count(), static_cast<std::uint32_t>(nanos.count()), 0).to_local();
}

DateTime DateTime::to_local() const {
  const std::int32_t offset = local_offset_at(unix_seconds_);
  return DateTime(unix_seconds_, nanosecond_, offset_in_range(offset) ? offset : 0);
}

LocalFields DateTime::local_fields() const {
  const std::int64_t local_seconds = unix_seconds_ + offset_seconds_;
  const std::int64_t days = floor_div(local_seconds, kSecondsPerDay);
  const auto second_of_day = static_cast<unsigned>(local_seconds - days * kSecondsPerDay);
  const bool leap = nanosecond_ >= kNanosPerSecond;
  return LocalFields{
      .date = civil_from_days(days),
      .hour = second_of_day / kSecondsPerHour,
      .minute = second_of_day / 60 % 60,
      .second = second_of_day % 60 + (leap ? 1 : 0),
      .nanosecond = leap ? nanosecond_ - kNanosPerSecond : nanosecond_,
  };
}

void debug_fmt(debug::Formatter& f, const DateTime& value) {
  const std::int32_t offset = value.offset_seconds();
  const int absolute = std::abs(offset);
  std::string text = date_and_time_text(value.local_fields());
  text += fmt::format("{}{:02}:{:02}", offset < 0 ? '-' : '+', absolute / kSecondsPerHour,
                      absolute / 60 % 60);
  if (absolute % 60 != 0)
    text += fmt::format(":{:02}", absolute % 60);
  f.write(text);
}

}  // namespace platform::time
