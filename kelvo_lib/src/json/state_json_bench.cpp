// Writing the state as JSON: the time per task must not grow with the number of tasks.

#include "kelvo_lib/src/json/state_json.hpp"
#include "platform/time/rfc3339.hpp"

#include <benchmark/benchmark.h>

namespace kelvo_lib {
namespace {

State state_of(std::size_t count) {
  const auto at = *platform::time::parse_rfc3339("2026-03-01T10:30:00.250+02:00");
  const TaskStatus statuses[] = {
      {TaskStatus::Queued{at}},
      {TaskStatus::Running{at, at}},
      {TaskStatus::Done{at, at, at, {TaskResult::Failed{2}}}},
      {TaskStatus::Stashed{}},
      {TaskStatus::Locked{TaskStatus{TaskStatus::Queued{at}}}},
  };
  State state;
  for (std::uint64_t id = 0; id < count; ++id) {
    state.tasks[id] =
        Task{.id = id,
             .created_at = at,
             .original_command = "cargo test --workspace -- " + std::to_string(id),
             .command = "cargo test --workspace -- " + std::to_string(id),
             .path = "/home/user/projects/kelvo",
             .envs = {{"PATH", "/usr/local/bin:/usr/bin:/bin"}, {"HOME", "/home/user"}},
             .group = "default",
             .dependencies = {id / 2},
             .priority = 0,
             .label = std::nullopt,
             .status = statuses[id % std::size(statuses)]};
  }
  state.groups["default"] = Group{};
  return state;
}

void BM_WriteStateJson(benchmark::State& bench) {
  const State state = state_of(static_cast<std::size_t>(bench.range(0)));
  for (auto _ : bench) {
    auto json = write_state_json(state);
    benchmark::DoNotOptimize(json);
  }
  bench.SetComplexityN(bench.range(0));
}
BENCHMARK(BM_WriteStateJson)
    ->RangeMultiplier(4)
    ->Range(1 << 8, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace kelvo_lib
