#include "kelvo/src/client/commands/format_datetime.hpp"

#include "platform/time/rfc3339.hpp"
#include "platform/time/time_format.hpp"

namespace kelvo {

std::string format_datetime(const kelvo_lib::ClientSettings& settings,
                            const platform::time::DateTime& time,
                            const platform::time::DateTime& now) {
  const platform::time::DateTime local = time.to_local();
  const bool today = local.local_fields().date == now.to_local().local_fields().date;
  const auto format = platform::time::TimeFormat::parse(today ? settings.status_time_format
                                                              : settings.status_datetime_format);
  if (!format)
    return platform::time::format_rfc3339(local);
  return format->render(local);
}

}  // namespace kelvo
