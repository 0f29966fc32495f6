#include "kelvo/src/client/commands/status/table_builder.hpp"

#include <benchmark/benchmark.h>

namespace kelvo {
namespace {

using kelvo_lib::Task;
using kelvo_lib::TaskResult;
using kelvo_lib::TaskStatus;
using platform::time::DateTime;

std::vector<Task> tasks(std::size_t count) {
  const DateTime now = DateTime::now();
  const DateTime earlier =
      *DateTime::from_unix(now.unix_seconds() - 90'000, 0, now.offset_seconds());
  std::vector<Task> result(count);
  for (std::size_t i = 0; i < count; ++i) {
    Task& task = result[i];
    task.id = i;
    task.original_command = "cargo test --workspace -- --nocapture " + std::to_string(i);
    task.command = task.original_command;
    task.path = "/home/user/projects/kelvo";
    task.group = "default";
    switch (i % 3) {
      case 0:
        task.status = TaskStatus{TaskStatus::Queued{earlier}};
        break;
      case 1:
        task.status = TaskStatus{TaskStatus::Running{earlier, now}};
        break;
      default:
        task.status =
            TaskStatus{TaskStatus::Done{earlier, earlier, now, TaskResult{TaskResult::Failed{1}}}};
    }
  }
  return result;
}

void BM_BuildAndRenderStatusTable(benchmark::State& state) {
  const std::vector<Task> input = tasks(static_cast<std::size_t>(state.range(0)));
  const kelvo_lib::ClientSettings settings;
  const OutputStyle style{true, false};
  for (auto _ : state) {
    auto table = build_status_table(input, ColumnVisibility{}, settings, style);
    benchmark::DoNotOptimize(table->render(platform::table::Terminal{false, std::nullopt}));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BuildAndRenderStatusTable)
    ->RangeMultiplier(4)
    ->Range(1 << 8, 1 << 14)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace kelvo
