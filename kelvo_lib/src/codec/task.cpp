#include "kelvo_lib/src/codec/task.hpp"

#include <forward_list>
#include <string>
#include <vector>

#include "kelvo_lib/src/cbor/integer.hpp"
#include "kelvo_lib/src/cbor/items.hpp"
#include "kelvo_lib/src/cbor/messages.hpp"
#include "kelvo_lib/src/cbor/optional.hpp"
#include "kelvo_lib/src/cbor/record.hpp"
#include "kelvo_lib/src/cbor/sequence.hpp"
#include "kelvo_lib/src/cbor/string.hpp"
#include "kelvo_lib/src/codec/date_time.hpp"
#include "kelvo_lib/src/codec/task_status.hpp"
#include "platform/base/unreachable.hpp"

namespace kelvo_lib {
namespace {

using cbor::Decoded;
using cbor::Reader;

enum class TaskField {
  Id,
  CreatedAt,
  OriginalCommand,
  Command,
  Path,
  Envs,
  Group,
  Dependencies,
  Priority,
  Label,
  Status,
};

constexpr auto kFields = cbor::fields<TaskField>({
    {TaskField::Id, "id"},
    {TaskField::CreatedAt, "created_at"},
    {TaskField::OriginalCommand, "original_command"},
    {TaskField::Command, "command"},
    {TaskField::Path, "path"},
    {TaskField::Envs, "envs"},
    {TaskField::Group, "group"},
    {TaskField::Dependencies, "dependencies"},
    {TaskField::Priority, "priority"},
    {TaskField::Label, "label", false},
    {TaskField::Status, "status"},
});

// A later value for a name replaces the earlier one.
Decoded<Envs> read_envs(Reader& reader) {
  KELVO_DECODE_ASSIGN(const cbor::Header header, reader.pull_skipping_tags());
  if (!header.is(cbor::Major::Map))
    return platform::Unexpected{cbor::invalid_type(header, "map")};
  std::vector<Envs::value_type> variables;
  if (!header.indefinite)
    variables.reserve(cbor::capped_reserve<Envs::value_type>(reader, header.argument));
  std::forward_list<std::string> gathered;
  KELVO_DECODE_TRY(cbor::for_each_item(reader, header, [&]() -> Decoded<void> {
    KELVO_DECODE_ASSIGN(const std::string_view name, cbor::read_text_view(reader, gathered));
    KELVO_DECODE_ASSIGN(const std::string_view value, cbor::read_text_view(reader, gathered));
    variables.emplace_back(name, value);
    return {};
  }));
  return Envs(std::move(variables));
}

// Checks the environment as read_envs does, keeping nothing.
Decoded<void> skip_envs(Reader& reader) {
  KELVO_DECODE_ASSIGN(const cbor::Header header, reader.pull_skipping_tags());
  if (!header.is(cbor::Major::Map))
    return platform::Unexpected{cbor::invalid_type(header, "map")};
  return cbor::for_each_item(reader, header, [&]() -> Decoded<void> {
    KELVO_DECODE_TRY(cbor::skip_text(reader));
    return cbor::skip_text(reader);
  });
}

Decoded<std::vector<std::uint64_t>> read_dependencies(Reader& reader) {
  return cbor::read_sequence<std::uint64_t>(
      reader, cbor::read_u64, [](std::uint8_t id) -> Decoded<std::uint64_t> { return id; });
}

Decoded<void> read_field(Reader& reader, TaskField field, Task& task) {
  switch (field) {
    case TaskField::Id:
      return cbor::store(cbor::read_u64(reader), task.id);
    case TaskField::CreatedAt:
      return cbor::store(deserialize_date_time(reader), task.created_at);
    case TaskField::OriginalCommand:
      return cbor::store(cbor::read_text(reader), task.original_command);
    case TaskField::Command:
      return cbor::store(cbor::read_text(reader), task.command);
    case TaskField::Path:
      return cbor::store(cbor::read_path(reader), task.path);
    case TaskField::Envs:
      return cbor::store(read_envs(reader), task.envs);
    case TaskField::Group:
      return cbor::store(cbor::read_text(reader), task.group);
    case TaskField::Dependencies:
      return cbor::store(read_dependencies(reader), task.dependencies);
    case TaskField::Priority:
      return cbor::store(cbor::read_i32(reader), task.priority);
    case TaskField::Label:
      return cbor::store(cbor::read_optional(reader, cbor::read_text), task.label);
    case TaskField::Status:
      return cbor::store(deserialize_task_status(reader), task.status);
  }
  platform::unreachable();
}

// Reads a field as read_field does, with the same checks and errors, and keeps nothing: texts and
// the environment are checked where they lie, date-times are not moved to the local offset, the
// small values are read and dropped.
Decoded<void> skip_field(Reader& reader, TaskField field) {
  switch (field) {
    case TaskField::Id:
      return cbor::drop(cbor::read_u64(reader));
    case TaskField::CreatedAt:
      return cbor::drop(read_date_time_as_written(reader));
    case TaskField::OriginalCommand:
    case TaskField::Command:
    case TaskField::Path:
    case TaskField::Group:
      return cbor::skip_text(reader);
    case TaskField::Envs:
      return skip_envs(reader);
    case TaskField::Dependencies:
      return cbor::drop(read_dependencies(reader));
    case TaskField::Priority:
      return cbor::drop(cbor::read_i32(reader));
    case TaskField::Label:
      return cbor::drop(cbor::read_optional(reader, cbor::read_text));
    case TaskField::Status:
      return cbor::drop(read_task_status_as_written(reader));
  }
  platform::unreachable();
}

}  // namespace

Decoded<void> skip_task(Reader& reader) {
  return cbor::read_record(reader, kFields,
                           [&](TaskField field) { return skip_field(reader, field); });
}

Decoded<void> read_task(Reader& reader, Task& task) {
  return cbor::read_record(reader, kFields,
                           [&](TaskField field) { return read_field(reader, field, task); });
}

Decoded<Task> deserialize_task(Reader& reader) {
  Task task;
  KELVO_DECODE_TRY(read_task(reader, task));
  return task;
}

}  // namespace kelvo_lib
