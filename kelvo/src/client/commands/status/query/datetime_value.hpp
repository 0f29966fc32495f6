#pragma once

#include "kelvo/src/client/commands/status/query/filters.hpp"
#include "kelvo/src/client/commands/status/query/syntax.hpp"
#include "platform/log/report.hpp"

namespace kelvo {

// The value of a `datetime`, `date` or `time` pair. A time is taken on the local date of `now`;
// local times that a change of offset skips or repeats are refused.
platform::Expected<DateTimeValue, platform::log::Report> datetime_value_from(
    const Pair& value, const platform::time::DateTime& now);

}  // namespace kelvo
