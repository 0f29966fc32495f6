#include "kelvo_lib/src/codec/state.hpp"

#include "kelvo_lib/src/cbor/record.hpp"
#include "kelvo_lib/src/codec/groups.hpp"
#include "kelvo_lib/src/codec/id_map.hpp"
#include "kelvo_lib/src/codec/task.hpp"
#include "platform/base/unreachable.hpp"

namespace kelvo_lib {
namespace {

enum class StateField { Tasks, Groups };

using TaskMap = std::map<std::uint64_t, Task>;

// The tasks map with task `kept` alone, from its last entry as in the whole map.
cbor::Decoded<TaskMap> read_one_task(cbor::Reader& reader, std::uint64_t kept) {
  TaskMap tasks;
  KELVO_DECODE_TRY(read_id_entries(reader, [&](std::uint64_t id) {
    if (id != kept)
      return skip_task(reader);
    Task& task = tasks[id];
    task = Task{};
    return read_task(reader, task);
  }));
  return tasks;
}

cbor::Decoded<TaskMap> read_tasks(cbor::Reader& reader, std::optional<std::uint64_t> only_task) {
  if (only_task)
    return read_one_task(reader, *only_task);
  return read_id_map<Task>(reader, read_task);
}

}  // namespace

cbor::Decoded<State> deserialize_state(cbor::Reader& reader,
                                       std::optional<std::uint64_t> only_task) {
  using enum StateField;
  static constexpr auto kFields = cbor::fields<StateField>({{Tasks, "tasks"}, {Groups, "groups"}});
  State state;
  KELVO_DECODE_TRY(cbor::read_record(reader, kFields, [&](StateField field) -> cbor::Decoded<void> {
    switch (field) {
      case Tasks:
        return cbor::store(read_tasks(reader, only_task), state.tasks);
      case Groups:
        return cbor::store(deserialize_groups(reader), state.groups);
    }
    platform::unreachable();
  }));
  return state;
}

}  // namespace kelvo_lib
