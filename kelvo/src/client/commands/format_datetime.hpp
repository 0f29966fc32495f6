#pragma once

// A date-time as the client settings want it shown.

#include <string>

#include "kelvo_lib/src/settings/client_settings.hpp"
#include "platform/time/date_time.hpp"

namespace kelvo {

// The local time with `status_time_format` when it falls on today's local date, else with
// `status_datetime_format`. A format that cannot be rendered gives the RFC 3339 text instead.
std::string format_datetime(const kelvo_lib::ClientSettings& settings,
                            const platform::time::DateTime& time,
                            const platform::time::DateTime& now = platform::time::DateTime::now());

}  // namespace kelvo
