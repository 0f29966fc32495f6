#include "kelvo_lib/src/codec/response.hpp"

#include <optional>

#include "kelvo_lib/src/cbor/string.hpp"
#include "kelvo_lib/src/codec/response_payloads.hpp"
#include "kelvo_lib/src/codec/state.hpp"
#include "kelvo_lib/src/codec/variant_reader.hpp"
#include "platform/base/overloaded.hpp"

namespace kelvo_lib {
namespace {

using cbor::Decoded;

// Wraps a payload reader's value into its response variant.
template <typename Variant, typename Payload>
Decoded<Response> as_response(Decoded<Payload>&& payload) {
  if (!payload)
    return platform::Unexpected{std::move(payload).error()};
  return Response{Variant{std::move(*payload)}};
}

Decoded<Response> read_response(cbor::Reader& reader, std::optional<std::uint64_t> only_task) {
  using R = Response;
  return read_variant<R::Kind, Response>(
      reader, R::kNames,
      platform::Overloaded{
          [&](Alternative<AddedTaskResponse>) {
            return as_response<AddedTaskResponse>(deserialize_added_task(reader));
          },
          [&](Alternative<R::Edit>) {
            return as_response<R::Edit>(deserialize_editable_tasks(reader));
          },
          [&](Alternative<State>) {
            return as_response<State>(deserialize_state(reader, only_task));
          },
          [&](Alternative<R::Log>) { return as_response<R::Log>(deserialize_logs(reader)); },
          [&](Alternative<GroupResponse>) {
            return as_response<GroupResponse>(deserialize_group_response(reader));
          },
          [&](Alternative<StreamResponse>) {
            return as_response<StreamResponse>(deserialize_stream(reader));
          },
          [&](Alternative<R::Success>) { return as_response<R::Success>(cbor::read_text(reader)); },
          [&](Alternative<R::Failure>) { return as_response<R::Failure>(cbor::read_text(reader)); },
          // Reads nothing more; whatever follows is not looked at.
          [](Alternative<R::Close>) { return Decoded<Response>{Response{R::Close{}}}; },
      });
}

}  // namespace

Decoded<Response> deserialize_response(cbor::Reader& reader) {
  return read_response(reader, std::nullopt);
}

Decoded<Response> deserialize_response_for_task(cbor::Reader& reader, std::uint64_t task_id) {
  return read_response(reader, task_id);
}

}  // namespace kelvo_lib
