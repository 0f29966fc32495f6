#pragma once

// What the client's commands return: success or an error report.

#include <source_location>

#include "kelvo_lib/src/error/library_error.hpp"
#include "platform/base/expected.hpp"
#include "platform/log/report.hpp"

namespace kelvo {

using platform::log::Report;

template <typename T>
using Reported = platform::Expected<T, Report>;

using CommandResult = Reported<void>;

// A library error as a report of its own, with no context sentence, raised at the caller.
inline platform::Unexpected<Report> report_of(
    const kelvo_lib::LibraryError& error,
    std::source_location location = std::source_location::current()) {
  return platform::Unexpected{Report(error, location)};
}

}  // namespace kelvo
