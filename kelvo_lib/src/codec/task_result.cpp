#include "kelvo_lib/src/codec/task_result.hpp"

#include "kelvo_lib/src/cbor/integer.hpp"
#include "kelvo_lib/src/cbor/string.hpp"
#include "kelvo_lib/src/codec/variant_reader.hpp"
#include "platform/base/overloaded.hpp"

namespace kelvo_lib {

using cbor::Decoded;

Decoded<TaskResult> deserialize_task_result(cbor::Reader& reader) {
  using R = TaskResult;
  return read_variant<R::Kind, TaskResult>(
      reader, R::kNames,
      platform::Overloaded{
          [](Alternative<R::Success>) { return Decoded<R>{R{R::Success{}}}; },
          [&](Alternative<R::Failed>) -> Decoded<R> {
            KELVO_DECODE_ASSIGN(const std::int32_t exit_code, cbor::read_i32(reader));
            return R{R::Failed{exit_code}};
          },
          [&](Alternative<R::FailedToSpawn>) -> Decoded<R> {
            KELVO_DECODE_ASSIGN(std::string reason, cbor::read_text(reader));
            return R{R::FailedToSpawn{std::move(reason)}};
          },
          [](Alternative<R::Killed>) { return Decoded<R>{R{R::Killed{}}}; },
          [](Alternative<R::Errored>) { return Decoded<R>{R{R::Errored{}}}; },
          [](Alternative<R::DependencyFailed>) { return Decoded<R>{R{R::DependencyFailed{}}}; },
      });
}

}  // namespace kelvo_lib
