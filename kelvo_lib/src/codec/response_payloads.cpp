#include "kelvo_lib/src/codec/response_payloads.hpp"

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
#include "platform/base/unreachable.hpp"

namespace kelvo_lib {
namespace {

using cbor::Decoded;
using cbor::Reader;

enum class EditableTaskField { Id, Command, Path, Label, Priority };

Decoded<EditableTask> read_editable_task(Reader& reader) {
  using enum EditableTaskField;
  static constexpr auto kFields = cbor::fields<EditableTaskField>({{Id, "id"},
                                                                   {Command, "command"},
                                                                   {Path, "path"},
                                                                   {Label, "label", false},
                                                                   {Priority, "priority"}});
  EditableTask task;
  KELVO_DECODE_TRY(
      cbor::read_record(reader, kFields, [&](EditableTaskField field) -> Decoded<void> {
        switch (field) {
          case Id:
            return cbor::store(cbor::read_u64(reader), task.id);
          case Command:
            return cbor::store(cbor::read_text(reader), task.original_command);
          case Path:
            return cbor::store(cbor::read_path(reader), task.path);
          case Label:
            return cbor::store(cbor::read_optional(reader, cbor::read_text), task.label);
          case Priority:
            return cbor::store(cbor::read_i32(reader), task.priority);
        }
        platform::unreachable();
      }));
  return task;
}

Decoded<std::vector<std::uint8_t>> read_output(Reader& reader) {
  return cbor::read_sequence<std::uint8_t>(
      reader, cbor::read_u8, [](std::uint8_t byte) -> Decoded<std::uint8_t> { return byte; });
}

enum class TaskLogField { Task, OutputComplete, Output };

Decoded<void> read_task_log(Reader& reader, TaskLogResponse& log) {
  using enum TaskLogField;
  static constexpr auto kFields = cbor::fields<TaskLogField>(
      {{Task, "task"}, {OutputComplete, "output_complete"}, {Output, "output", false}});
  return cbor::read_record(reader, kFields, [&](TaskLogField field) -> Decoded<void> {
    switch (field) {
      case Task:
        return read_task(reader, log.task);
      case OutputComplete:
        return cbor::store(cbor::read_bool(reader), log.output_complete);
      case Output:
        return cbor::store(cbor::read_optional(reader, read_output), log.output);
    }
    platform::unreachable();
  });
}

Decoded<void> read_log_text(Reader& reader, std::string& text) {
  return cbor::store(cbor::read_text(reader), text);
}

enum class AddedTaskField { TaskId, EnqueueAt, GroupIsPaused };
enum class GroupResponseField { Groups };
enum class StreamField { Logs };

}  // namespace

Decoded<AddedTaskResponse> deserialize_added_task(Reader& reader) {
  using enum AddedTaskField;
  static constexpr auto kFields = cbor::fields<AddedTaskField>(
      {{TaskId, "task_id"}, {EnqueueAt, "enqueue_at", false}, {GroupIsPaused, "group_is_paused"}});
  AddedTaskResponse added;
  KELVO_DECODE_TRY(cbor::read_record(reader, kFields, [&](AddedTaskField field) -> Decoded<void> {
    switch (field) {
      case TaskId:
        return cbor::store(cbor::read_u64(reader), added.task_id);
      case EnqueueAt:
        return cbor::store(deserialize_optional_date_time(reader), added.enqueue_at);
      case GroupIsPaused:
        return cbor::store(cbor::read_bool(reader), added.group_is_paused);
    }
    platform::unreachable();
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
  static constexpr auto kFields =
      cbor::fields<GroupResponseField>({{GroupResponseField::Groups, "groups"}});
  GroupResponse response;
  KELVO_DECODE_TRY(cbor::read_record(reader, kFields, [&](GroupResponseField) {
    return cbor::store(deserialize_groups(reader), response.groups);
  }));
  return response;
}

Decoded<StreamResponse> deserialize_stream(Reader& reader) {
  static constexpr auto kFields = cbor::fields<StreamField>({{StreamField::Logs, "logs"}});
  StreamResponse stream;
  KELVO_DECODE_TRY(cbor::read_record(reader, kFields, [&](StreamField) {
    return cbor::store(read_id_map<std::string>(reader, read_log_text), stream.logs);
  }));
  return stream;
}

}  // namespace kelvo_lib
