#include "kelvo/src/client/commands/status/status_times.hpp"

#include <fmt/format.h>

#include "platform/time/local_day.hpp"

namespace kelvo {
namespace {

using platform::time::DateTime;

constexpr std::int64_t kDay = 86'400;

}  // namespace

StatusTimes::StatusTimes(const kelvo_lib::ClientSettings& settings, DateTime now)
    : short_format_{"status_time_format", settings.status_time_format,
                    platform::time::TimeFormat::parse(settings.status_time_format)},
      long_format_{"status_datetime_format", settings.status_datetime_format,
                   platform::time::TimeFormat::parse(settings.status_datetime_format)},
      day_start_(platform::time::local_day_start(now)) {}

platform::Expected<std::string, platform::log::Report> StatusTimes::start_or_end(
    const DateTime& time) const {
  return render(time >= day_start_ ? short_format_ : long_format_, time);
}

platform::Expected<std::string, platform::log::Report> StatusTimes::enqueue_at(
    const DateTime& time) const {
  // Compared as (seconds, nanoseconds) so that no date-time is made a day later.
  const bool within_a_day = time.unix_seconds() < day_start_.unix_seconds() + kDay ||
                            (time.unix_seconds() == day_start_.unix_seconds() + kDay &&
                             time.nanosecond() <= day_start_.nanosecond());
  return render(within_a_day ? short_format_ : long_format_, time);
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

bool StatusTimes::formats_parse(const kelvo_lib::ClientSettings& settings) {
  return platform::time::TimeFormat::parse(settings.status_time_format) &&
         platform::time::TimeFormat::parse(settings.status_datetime_format);
}

}  // namespace kelvo
