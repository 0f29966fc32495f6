// Feeds arbitrary bytes to the generic value reader, to skip_value, to a record reader that uses
// every reading rule and to the response reader; none may crash, leak or read out of bounds, and a
// successful read must give back every level of the nesting budget it took. A response read for
// one task must end as the whole response does: the same error, or success, at the same place.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "kelvo_lib/src/cbor/boolean.hpp"
#include "kelvo_lib/src/cbor/enumeration.hpp"
#include "kelvo_lib/src/cbor/integer.hpp"
#include "kelvo_lib/src/cbor/optional.hpp"
#include "kelvo_lib/src/cbor/record.hpp"
#include "kelvo_lib/src/cbor/sequence.hpp"
#include "kelvo_lib/src/cbor/skip.hpp"
#include "kelvo_lib/src/cbor/string.hpp"
#include "kelvo_lib/src/cbor/value_reader.hpp"
#include "kelvo_lib/src/codec/response.hpp"
#include "platform/base/unreachable.hpp"

namespace {

using namespace kelvo_lib::cbor;

constexpr std::array<std::string_view, 3> kVariants{"Plain", "Count", "Name"};
enum class FuzzField { Id, Priority, Flag, Label, Ids, Kind };
constexpr auto kFields = fields<FuzzField>({{FuzzField::Id, "id"},
                                            {FuzzField::Priority, "priority"},
                                            {FuzzField::Flag, "flag"},
                                            {FuzzField::Label, "label", false},
                                            {FuzzField::Ids, "ids"},
                                            {FuzzField::Kind, "kind"}});

Decoded<void> read_kind(Reader& reader) {
  return read_enum(reader, kVariants, [&](std::size_t variant) -> Decoded<void> {
    if (variant == 1)
      KELVO_DECODE_TRY(read_u64(reader));
    if (variant == 2)
      KELVO_DECODE_TRY(read_text(reader));
    return {};
  });
}

Decoded<void> read_fuzz_record(Reader& reader) {
  return read_record(reader, kFields, [&](FuzzField field) -> Decoded<void> {
    switch (field) {
      case FuzzField::Id:
        KELVO_DECODE_TRY(read_u64(reader));
        return {};
      case FuzzField::Priority:
        KELVO_DECODE_TRY(read_i32(reader));
        return {};
      case FuzzField::Flag:
        KELVO_DECODE_TRY(read_bool(reader));
        return {};
      case FuzzField::Label:
        KELVO_DECODE_TRY(read_optional(reader, read_text));
        return {};
      case FuzzField::Ids:
        KELVO_DECODE_TRY(read_sequence<std::uint8_t>(
            reader, read_u8, [](std::uint8_t byte) -> Decoded<std::uint8_t> { return byte; }));
        return {};
      case FuzzField::Kind:
        return read_kind(reader);
    }
    platform::unreachable();
  });
}

template <typename F>
void check(std::span<const std::uint8_t> message, F&& read) {
  Reader reader(message);
  const auto result = read(reader);
  if (result && reader.budget() != kNestingBudget)
    std::abort();
  if (reader.position() > message.size())
    std::abort();
}

void check_reading_for_one_task(std::span<const std::uint8_t> message) {
  Reader whole(message);
  const auto all = kelvo_lib::deserialize_response(whole);
  Reader for_task(message);
  const auto one = kelvo_lib::deserialize_response_for_task(for_task, 1);
  if (all.has_value() != one.has_value() || whole.position() != for_task.position())
    std::abort();
  if (!all && all.error().text() != one.error().text())
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> message(data, size);
  check(message, read_value);
  check(message, skip_value);
  check(message, read_fuzz_record);
  check(message, kelvo_lib::deserialize_response);
  check_reading_for_one_task(message);
  return 0;
}
