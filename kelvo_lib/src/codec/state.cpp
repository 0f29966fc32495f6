#include "kelvo_lib/src/codec/state.hpp"

#include "kelvo_lib/src/cbor/record.hpp"
#include "kelvo_lib/src/codec/groups.hpp"
#include "kelvo_lib/src/codec/id_map.hpp"
#include "kelvo_lib/src/codec/task.hpp"
#include "platform/os/unreachable.hpp"

namespace kelvo_lib {

namespace {

enum class StateField { Tasks, Groups };

}  // namespace

cbor::Decoded<State> deserialize_state(cbor::Reader& reader) {
  using enum StateField;
  static constexpr auto kFields = cbor::fields<StateField>({{Tasks, "tasks"}, {Groups, "groups"}});
  State state;
  KELVO_DECODE_TRY(cbor::read_record(reader, kFields, [&](StateField field) -> cbor::Decoded<void> {
    switch (field) {
      case Tasks:
        return cbor::store(read_id_map<Task>(reader, read_task), state.tasks);
      case Groups:
        return cbor::store(deserialize_groups(reader), state.groups);
    }
    platform::unreachable();
  }));
  return state;
}

}  // namespace kelvo_lib
