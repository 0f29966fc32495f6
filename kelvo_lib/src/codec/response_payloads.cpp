#include "kelvo_lib/src/codec/response_payloads.hpp"

#include <array>

#include "kelvo_lib/src/cbor/boolean.hpp"
#include "kelvo_lib/src/cbor/integer.hpp"
#include "kelvo_lib/src/cbor/messages.hpp"
#include "kelvo_lib/src/cbor/optional.hpp"
#include "kelvo_lib/src/cbor/record.hpp"
#include "kelvo_lib/src/cbor/sequence.hpp"
#include "kelvo_lib/src/cbor/string.hpp"
#include "kelvo_lib/src/codec/date_time.hpp"
#include "kelvo_lib/src/codec/groups.hpp"
#include "kelvo_lib/src/codec/id_map.hpp"
#include "kelvo_lib/src/codec/task.hpp"

namespace kelvo_lib {
namespace {

using cbor::Decoded;
using cbor::Field;
using cbor::Reader;

Decoded<EditableTask> read_editable_task(Reader& reader) {
  static constexpr std::array<Field, 5> kFields{
      {{"id"}, {"command"}, {"path"}, {"label", false}, {"priority"}}};
  EditableTask task;
  KELVO_DECODE_TRY(cbor::read_record(reader, kFields, [&](std::size_t field) -> Decoded<void> {
    switch (field) {
      case 0:
        return cbor::store(cbor::read_u64(reader), task.id);
      case 1:
        return cbor::store(cbor::read_text(reader), task.original_command);
      case 2:
        return cbor::store(cbor::read_path(reader), task.path);
      case 3:
        return cbor::store(cbor::read_optional(reader, cbor::read_text), task.label);
      default:
        return cbor::store(cbor::read_i32(reader), task.priority);
    }
  }));
  return task;
}

Decoded<std::vector<std::uint8_t>> read_output(Reader& reader) {
  return cbor::read_sequence<std::uint8_t>(
      reader, cbor::read_u8, [](std::uint8_t byte) -> Decoded<std::uint8_t> { return byte; });
}

Decoded<void> read_task_log(Reader& reader, TaskLogResponse& log) {
  static constexpr std::array<Field, 3> kFields{{{"task"}, {"output_complete"}, {"output", false}}};
  return cbor::read_record(reader, kFields, [&](std::size_t field) -> Decoded<void> {
    switch (field) {
      case 0:
        return read_task(reader, log.task);
      case 1:
        return cbor::store(cbor::read_bool(reader), log.output_complete);
      default:
        return cbor::store(cbor::read_optional(reader, read_output), log.output);
    }
  });
}

Decoded<void> read_log_text(Reader& reader, std::string& text) {
  return cbor::store(cbor::read_text(reader), text);
}

}  // namespace

Decoded<AddedTaskResponse> deserialize_added_task(Reader& reader) {
  static constexpr std::array<Field, 3> kFields{
      {{"task_id"}, {"enqueue_at", false}, {"group_is_paused"}}};
  AddedTaskResponse added;
  KELVO_DECODE_TRY(cbor::read_record(reader, kFields, [&](std::size_t field) -> Decoded<void> {
    switch (field) {
      case 0:
        return cbor::store(cbor::read_u64(reader), added.task_id);
      case 1:
        return cbor::store(deserialize_optional_date_time(reader), added.enqueue_at);
      default:
        return cbor::store(cbor::read_bool(reader), added.group_is_paused);
    }
  }));
  return added;
}

Decoded<std::vector<EditableTask>> deserialize_editable_tasks(Reader& reader) {
  return cbor::read_sequence<EditableTask>(
      reader, read_editable_task, [](std::uint8_t byte) -> Decoded<EditableTask> {
        return platform::Unexpected{
            cbor::invalid_type(fmt::format("integer `{}`", byte), "struct EditableTask")};
      });
}

Decoded<std::map<std::uint64_t, TaskLogResponse>> deserialize_logs(Reader& reader) {
  return read_id_map<TaskLogResponse>(reader, read_task_log);
}

Decoded<GroupResponse> deserialize_group_response(Reader& reader) {
  static constexpr std::array<Field, 1> kFields{{{"groups"}}};
  GroupResponse response;
  KELVO_DECODE_TRY(cbor::read_record(reader, kFields, [&](std::size_t) {
    return cbor::store(deserialize_groups(reader), response.groups);
  }));
  return response;
}

Decoded<StreamResponse> deserialize_stream(Reader& reader) {
  static constexpr std::array<Field, 1> kFields{{{"logs"}}};
  StreamResponse stream;
  KELVO_DECODE_TRY(cbor::read_record(reader, kFields, [&](std::size_t) {
    return cbor::store(read_id_map<std::string>(reader, read_log_text), stream.logs);
  }));
  return stream;
}

}  // namespace kelvo_lib
