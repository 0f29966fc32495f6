#include "kelvo_lib/src/codec/groups.hpp"

#include <array>
#include <string_view>

#include "kelvo_lib/src/cbor/enumeration.hpp"
#include "kelvo_lib/src/cbor/integer.hpp"
#include "kelvo_lib/src/cbor/items.hpp"
#include "kelvo_lib/src/cbor/record.hpp"
#include "kelvo_lib/src/cbor/string.hpp"
#include "platform/base/unreachable.hpp"

namespace kelvo_lib {
namespace {

using cbor::Decoded;
using cbor::Reader;

Decoded<GroupStatus> read_group_status(Reader& reader) {
  return cbor::read_enum(reader, kGroupStatusNames,
                         [](std::size_t variant) -> Decoded<GroupStatus> {
                           return static_cast<GroupStatus>(variant);
                         });
}

enum class GroupField { Status, ParallelTasks };

Decoded<Group> read_group(Reader& reader) {
  using enum GroupField;
  static constexpr auto kFields =
      cbor::fields<GroupField>({{Status, "status"}, {ParallelTasks, "parallel_tasks"}});
  Group group;
  KELVO_DECODE_TRY(cbor::read_record(reader, kFields, [&](GroupField field) -> Decoded<void> {
    switch (field) {
      case Status:
        return cbor::store(read_group_status(reader), group.status);
      case ParallelTasks:
        return cbor::store(cbor::read_u64(reader), group.parallel_tasks);
    }
    platform::unreachable();
  }));
  return group;
}

}  // namespace

Decoded<std::map<std::string, Group>> deserialize_groups(Reader& reader) {
  KELVO_DECODE_ASSIGN(const cbor::Header header, reader.pull_skipping_tags());
  if (!header.is(cbor::Major::Map))
    return platform::Unexpected{cbor::invalid_type(header, "map")};
  std::map<std::string, Group> groups;
  KELVO_DECODE_TRY(cbor::for_each_item(reader, header, [&]() -> Decoded<void> {
    KELVO_DECODE_ASSIGN(std::string name, cbor::read_text(reader));
    KELVO_DECODE_ASSIGN(const Group group, read_group(reader));
    groups.insert_or_assign(std::move(name), group);
    return {};
  }));
  return groups;
}

}  // namespace kelvo_lib
