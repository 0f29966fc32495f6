#include "platform/time/date_time_text.hpp"

#include <fmt/format.h>

namespace platform::time {
namespace {

std::string fraction_text(std::uint32_t nanosecond) {
  if (nanosecond == 0)
    return "";
  if (nanosecond % 1'000'000 == 0)
    return fmt::format(".{:03}", nanosecond / 1'000'000);
  if (nanosecond % 1'000 == 0)
    return fmt::format(".{:06}", nanosecond / 1'000);
  return fmt::format(".{:09}", nanosecond);
}

}  // namespace

std::string date_and_time_text(const LocalFields& fields) {
  const CivilDate& date = fields.date;
  const std::string year = date.year >= 0 && date.year <= 9999 ? fmt::format("{:04}", date.year)
                                                               : fmt::format("{:+05}", date.year);
  return fmt::format("{}-{:02}-{:02}T{:02}:{:02}:{:02}{}", year, date.month, date.day, fields.hour,
                     fields.minute, fields.second, fraction_text(fields.nanosecond));
}

}  // namespace platform::time
