#pragma once

// The text form of one task's log: its summary, then its output, read from the local log file
// or taken from the daemon's reply as the settings choose.

#include <cstdint>
#include <optional>

#include "kelvo/src/client/style/output_style.hpp"
#include "kelvo_lib/src/message/response.hpp"
#include "kelvo_lib/src/settings/settings.hpp"

namespace kelvo {

// Prints nothing for a task that has not started. Failures are reported on the spot and never
// stop the caller: the next task is printed all the same.
void print_task_log(const kelvo_lib::TaskLogResponse& entry, const OutputStyle& style,
                    const kelvo_lib::Settings& settings, std::optional<std::uint64_t> lines);

// The task's log file, or its last `lines` lines.
void copy_local_output(std::uint64_t task_id, const OutputStyle& style,
                       const kelvo_lib::Settings& settings, std::optional<std::uint64_t> lines);

// The output that the daemon sent, compressed, with the entry.
void copy_remote_output(const kelvo_lib::TaskLogResponse& entry, const OutputStyle& style,
                        std::optional<std::uint64_t> lines);

}  // namespace kelvo
