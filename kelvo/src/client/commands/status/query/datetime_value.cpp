#include "kelvo/src/client/commands/status/query/datetime_value.hpp"

#include <fmt/format.h>

#include "platform/debug/formatter.hpp"
#include "platform/time/local_instants.hpp"
#include "platform/time/strict_parse.hpp"

namespace kelvo {
namespace {

using platform::log::Report;
using Built = platform::Expected<DateTimeValue, Report>;

Report parse_failure(platform::time::ParseError error, std::string message) {
  return Report(std::string(platform::time::message(error))).wrap(std::move(message));
}

// The one instant at which the local clock shows the fields.
Built local_instant(const platform::time::LocalFields& fields) {
  const auto instants = platform::time::local_instants(fields);
  if (instants.empty())
    return platform::Unexpected{Report("No such local time")};
  if (instants.size() > 1) {
    return platform::Unexpected{
        Report(fmt::format("Ambiguous local time, ranging from {} to {}",
                           platform::debug::to_debug(instants.front(), false),
                           platform::debug::to_debug(instants.back(), false)))};
  }
  return DateTimeValue{instants.front()};
}

}  // namespace

Built datetime_value_from(const Pair& value, const platform::time::DateTime& now) {
  switch (value.rule) {
    case Rule::datetime: {
      const auto fields = platform::time::parse_strict_date_time(value.text);
      if (!fields) {
        return platform::Unexpected{
            parse_failure(fields.error(), "Expected YYYY-MM-SS hh:mm:ss date time format")};
      }
      return local_instant(*fields);
    }
    case Rule::date: {
      const auto date = platform::time::parse_strict_date(value.text);
      if (!date)
        return platform::Unexpected{parse_failure(date.error(), "Expected YYYY-MM-SS date format")};
      return DateTimeValue{*date};
    }
    case Rule::time: {
      const auto time = platform::time::parse_strict_time(value.text);
      if (!time)
        return platform::Unexpected{parse_failure(time.error(), "Expected hh:mm:ss time format")};
      return local_instant(platform::time::LocalFields{.date = now.to_local().local_fields().date,
                                                       .hour = time->hour,
                                                       .minute = time->minute,
                                                       .second = time->second});
    }
    default:
      return platform::Unexpected{Report("Expected either a date, datetime or time expression.")};
  }
}

}  // namespace kelvo
