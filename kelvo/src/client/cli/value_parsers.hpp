#pragma once

// Value parsers of the options whose values the command-line parser cannot convert by itself.

#include <string>
#include <string_view>

#include "kelvo/src/client/cli/wait_status.hpp"
#include "kelvo_lib/src/message/request_actions.hpp"
#include "platform/base/expected.hpp"
#include "platform/cli/value_parser.hpp"
#include "platform/time/date_time.hpp"

namespace kelvo {

using kelvo_lib::Signal;

// "sigterm", "term" or "15" in any ASCII letter case, and likewise for the other four signals.
platform::Expected<Signal, std::string> parse_signal_name(std::string_view text);

// Exactly "done"/"Done", "success"/"Success", "queued"/"Queued" or "running"/"Running".
platform::Expected<WaitStatus, std::string> parse_wait_status(std::string_view text);

// The value parsers of --color ("auto", "never", "always") and of the shell of `completions`.
platform::cli::ValueParser parse_color_choice();
platform::cli::ValueParser parse_completion_shell();

// A whole number of seconds from `now`, or a date expression relative to it; the result carries
// the local offset in force at that instant.
platform::Expected<platform::time::DateTime, std::string> parse_delay_value(
    std::string_view text, const platform::time::DateTime& now);

}  // namespace kelvo
