#pragma once

// The table of one group's tasks that `status` prints under the group's headline.

#include <functional>
#include <span>
#include <vector>

#include "kelvo/src/client/commands/status/column_visibility.hpp"
#include "kelvo/src/client/style/output_style.hpp"
#include "kelvo_lib/src/settings/client_settings.hpp"
#include "kelvo_lib/src/task/task.hpp"
#include "platform/log/report.hpp"
#include "platform/table/table.hpp"
#include "platform/time/date_time.hpp"
#include "platform/time/utc_now.hpp"

namespace kelvo {

using Clock = std::function<platform::time::DateTime()>;

// One row per task, in the given order. Without an explicit selection the Prio, Enqueue At, Deps
// and Label columns appear when a task needs them. Times from the start of today on (enqueue
// times up to a day after it) use the short format, others the long one; a format that cannot be
// rendered is reported when a cell needs it.
// The clock is asked once.
platform::Expected<platform::table::Table, platform::log::Report> build_status_table(
    std::span<const kelvo_lib::Task* const> tasks, ColumnVisibility visibility,
    const kelvo_lib::ClientSettings& settings, const OutputStyle& style,
    const Clock& clock = platform::time::utc_now);
platform::Expected<platform::table::Table, platform::log::Report> build_status_table(
    const std::vector<kelvo_lib::Task>& tasks, ColumnVisibility visibility,
    const kelvo_lib::ClientSettings& settings, const OutputStyle& style,
    const Clock& clock = platform::time::utc_now);

}  // namespace kelvo
