#pragma once

// Logging set-up: which events are shown, in which format, on standard error.

#include <cstdint>

#include "platform/base/expected.hpp"
#include "platform/log/report.hpp"

namespace kelvo {

// The environment variable whose filter directives, when it holds any, replace the level that
// the verbosity selects.
inline constexpr const char* kLogFilterVariable = "KELVO_LOG";

// Installs the process-wide logger for `verbose` times -v: warn, info, debug, trace in one-line
// form, then trace in multi-line form from four on. Fails when the filter variable cannot be
// parsed; nothing is installed then.
platform::Expected<void, platform::log::Report> install_logging(std::uint8_t verbose);

}  // namespace kelvo
