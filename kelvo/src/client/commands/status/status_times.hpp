#pragma once

// The texts of the Start, End and Enqueue At cells: the short format for times near today, the
// long one for the others.

#include <string>
#include <string_view>

#include "kelvo_lib/src/settings/client_settings.hpp"
#include "platform/log/report.hpp"
#include "platform/time/date_time.hpp"
#include "platform/time/time_format.hpp"

namespace kelvo {

class StatusTimes {
 public:
  // Whether both formats of the settings parse; rendering a time cannot fail then.
  static bool formats_parse(const kelvo_lib::ClientSettings& settings);

  // Today is the local date of `now`.
  StatusTimes(const kelvo_lib::ClientSettings& settings, platform::time::DateTime now);

  // Short from the start of today's local date on.
  platform::Expected<std::string, platform::log::Report> start_or_end(
      const platform::time::DateTime& time) const;
  // Short up to one day (86400 s) after the start of today, past times included.
  platform::Expected<std::string, platform::log::Report> enqueue_at(
      const platform::time::DateTime& time) const;

 private:
  struct Format {
    std::string_view setting;
    std::string text;
    platform::Expected<platform::time::TimeFormat, std::string> parsed;
  };

  platform::Expected<std::string, platform::log::Report> render(
      const Format& format, const platform::time::DateTime& time) const;

  Format short_format_;
  Format long_format_;
  platform::time::DateTime day_start_;
};

}  // namespace kelvo
