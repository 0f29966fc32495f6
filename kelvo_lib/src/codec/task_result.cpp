#include "kelvo_lib/src/codec/task_result.hpp"

#include <array>
#include <string_view>

#include "kelvo_lib/src/cbor/enumeration.hpp"
#include "kelvo_lib/src/cbor/integer.hpp"
#include "kelvo_lib/src/cbor/string.hpp"

namespace kelvo_lib {

cbor::Decoded<TaskResult> deserialize_task_result(cbor::Reader& reader) {
  static constexpr std::array<std::string_view, 6> kNames{"Success", "Failed",  "FailedToSpawn",
                                                          "Killed",  "Errored", "DependencyFailed"};
  return cbor::read_enum(reader, kNames, [&](std::size_t variant) -> cbor::Decoded<TaskResult> {
    switch (variant) {
      case 0:
        return TaskResult{TaskResult::Success{}};
      case 1: {
        KELVO_DECODE_ASSIGN(const std::int32_t exit_code, cbor::read_i32(reader));
        return TaskResult{TaskResult::Failed{exit_code}};
      }
      case 2: {
        KELVO_DECODE_ASSIGN(std::string reason, cbor::read_text(reader));
        return TaskResult{TaskResult::FailedToSpawn{std::move(reason)}};
      }
      case 3:
        return TaskResult{TaskResult::Killed{}};
      case 4:
        return TaskResult{TaskResult::Errored{}};
      default:
        return TaskResult{TaskResult::DependencyFailed{}};
    }
  });
}

}  // namespace kelvo_lib
