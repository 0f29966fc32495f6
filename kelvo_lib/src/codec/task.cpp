#include "kelvo_lib/src/codec/task.hpp"

#include <array>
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

namespace kelvo_lib {
namespace {

using cbor::Decoded;
using cbor::Reader;

constexpr std::array<cbor::Field, 11> kFields{{
    {"id"},
    {"created_at"},
    {"original_command"},
    {"command"},
    {"path"},
    {"envs"},
    {"group"},
    {"dependencies"},
    {"priority"},
    {"label", false},
    {"status"},
}};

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

Decoded<std::vector<std::uint64_t>> read_dependencies(Reader& reader) {
  return cbor::read_sequence<std::uint64_t>(
      reader, cbor::read_u64, [](std::uint8_t id) -> Decoded<std::uint64_t> { return id; });
}

Decoded<void> read_field(Reader& reader, std::size_t field, Task& task) {
  switch (field) {
    case 0:
      return cbor::store(cbor::read_u64(reader), task.id);
    case 1:
      return cbor::store(deserialize_date_time(reader), task.created_at);
    case 2:
      return cbor::store(cbor::read_text(reader), task.original_command);
    case 3:
      return cbor::store(cbor::read_text(reader), task.command);
    case 4:
      return cbor::store(cbor::read_path(reader), task.path);
    case 5:
      return cbor::store(read_envs(reader), task.envs);
    case 6:
      return cbor::store(cbor::read_text(reader), task.group);
    case 7:
      return cbor::store(read_dependencies(reader), task.dependencies);
    case 8:
      return cbor::store(cbor::read_i32(reader), task.priority);
    case 9:
      return cbor::store(cbor::read_optional(reader, cbor::read_text), task.label);
    default:
      return cbor::store(deserialize_task_status(reader), task.status);
  }
}

}  // namespace

Decoded<void> read_task(Reader& reader, Task& task) {
  return cbor::read_record(reader, kFields,
                           [&](std::size_t field) { return read_field(reader, field, task); });
}

Decoded<Task> deserialize_task(Reader& reader) {
  Task task;
  KELVO_DECODE_TRY(read_task(reader, task));
  return task;
}

}  // namespace kelvo_lib
