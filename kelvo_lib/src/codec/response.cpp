#include "kelvo_lib/src/codec/response.hpp"

#include "kelvo_lib/src/cbor/enumeration.hpp"
#include "kelvo_lib/src/cbor/string.hpp"
#include "kelvo_lib/src/codec/response_payloads.hpp"
#include "kelvo_lib/src/codec/state.hpp"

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

}  // namespace

Decoded<Response> deserialize_response(cbor::Reader& reader) {
  return cbor::read_enum(reader, Response::kNames, [&](std::size_t variant) -> Decoded<Response> {
    switch (variant) {
      case 0:
        return as_response<AddedTaskResponse>(deserialize_added_task(reader));
      case 1:
        return as_response<Response::Edit>(deserialize_editable_tasks(reader));
      case 2:
        return as_response<State>(deserialize_state(reader));
      case 3:
        return as_response<Response::Log>(deserialize_logs(reader));
      case 4:
        return as_response<GroupResponse>(deserialize_group_response(reader));
      case 5:
        return as_response<StreamResponse>(deserialize_stream(reader));
      case 6:
        return as_response<Response::Success>(cbor::read_text(reader));
      case 7:
        return as_response<Response::Failure>(cbor::read_text(reader));
      default:
        return Response{Response::Close{}};
    }
  });
}

}  // namespace kelvo_lib
