#include "client/commands/state/status_times.hpp"

#include <fmt/format.h>

#include "platform/time/local_day.hpp"

namespace kelvo {
namespace {

using platform::time::DateTime;

constexpr std::int64_t kDay = 86'400;

}  // namespace

StatusTimes::StatusTimes(const kelvo_lib::ClientSettings& settings, Clock clock)
    : short_format_{"status_time_format", settings.status_time_format,
                    platform::time::TimeFormat::parse(settings.status_time_format)},
      long_format_{"status_datetime_format", settings.status_datetime_format,
                   platform::time::TimeFormat::parse(settings.status_datetime_format)},
      clock_(std::move(clock)) {}

platform::Expected<std::string, platform::log::Report> StatusTimes::start_or_end(
    const DateTime& time) const {
  return render(time >= day_start() ? short_format_ : long_format_, time);
}

platform::Expected<std::string, platform::log::Report> StatusTimes::enqueue_at(
    const DateTime& time) const {
  const DateTime day_start = this->day_start();
  // Compared as (seconds, nanoseconds) so that no date-time is made a day later.
  const bool within_a_day = time.unix_seconds() < day_start.unix_seconds() + kDay ||
                            (time.unix_seconds() == day_start.unix_seconds() + kDay &&
                             time.nanosecond() <= day_start.nanosecond());
  return render(within_a_day ? short_format_ : long_format_, time);
}

DateTime StatusTimes::day_start() const {
  const DateTime now = clock_();
  if (!day_start_ || now < *day_start_ || now >= *next_day_start_) {
    day_start_ = platform::time::local_day_start(now);
    // A local day lasts 23 to 25 hours, so 26 hours on lie within the next one.
    next_day_start_ = platform::time::local_day_start(
        *DateTime::from_unix(day_start_->unix_seconds() + 26 * 3600, 0, 0));
  }
  return *day_start_;
}

platform::Expected<std::string, platform::log::Report> StatusTimes::render(
    const Format& format, const DateTime& time) const {
  if (!format.parsed) {
    return platform::Unexpected{
        platform::log::Report(format.parsed.error())
            .wrap(fmt::format("Invalid time format '{}' in client setting {}", format.text,
                              format.setting))};
  }
  return format.parsed->render(time);
}

}  // namespace kelvo
