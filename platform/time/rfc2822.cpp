#include "platform/time/rfc2822.hpp"

#include "platform/time/time_format.hpp"

namespace platform::time {

std::optional<std::string> format_rfc2822(const DateTime& value) {
  const std::int64_t year = value.local_fields().date.year;
  if (year < 0 || year > 9999)
    return std::nullopt;
  static const TimeFormat kFormat = *TimeFormat::parse("%a, %-d %b %Y %H:%M:%S %z");
  return kFormat.render(value);
}

}  // namespace platform::time
