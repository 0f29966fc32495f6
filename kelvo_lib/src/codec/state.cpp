#include "kelvo_lib/src/codec/state.hpp"

#include <array>

#include "kelvo_lib/src/cbor/record.hpp"
#include "kelvo_lib/src/codec/groups.hpp"
#include "kelvo_lib/src/codec/id_map.hpp"
#include "kelvo_lib/src/codec/task.hpp"

namespace kelvo_lib {

cbor::Decoded<State> deserialize_state(cbor::Reader& reader) {
  static constexpr std::array<cbor::Field, 2> kFields{{{"tasks"}, {"groups"}}};
  State state;
  KELVO_DECODE_TRY(cbor::read_record(reader, kFields, [&](std::size_t field) {
    if (field == 0)
      return cbor::store(read_id_map<Task>(reader, read_task), state.tasks);
    return cbor::store(deserialize_groups(reader), state.groups);
  }));
  return state;
}

}  // namespace kelvo_lib
