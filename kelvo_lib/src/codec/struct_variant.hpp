#pragma once

// The payload of an enumeration variant with named fields: a map of its fields, or an array of
// their values in declaration order. Anything else is read and described by its value.

#include <array>
#include <cstddef>
#include <string_view>

#include "kelvo_lib/src/cbor/items.hpp"
#include "kelvo_lib/src/cbor/messages.hpp"
#include "kelvo_lib/src/cbor/reader.hpp"
#include "kelvo_lib/src/cbor/record.hpp"

namespace kelvo_lib {

struct StructVariant {
  std::string_view type;     // "TaskStatus"
  std::string_view variant;  // "Done"
};

// "struct variant TaskStatus::Done"
std::string variant_description(const StructVariant& shape);
// "struct variant TaskStatus::Done with 4 elements"
std::string variant_length_text(const StructVariant& shape, std::size_t fields);

// Reads the refused payload and fails with its value's description and the variant's.
cbor::Decoded<void> refuse_variant_payload(cbor::Reader& reader, const StructVariant& shape);

// `read_field(id)` reads the value of the field `id` and returns Decoded<void>. In the array form
// nothing after the last field is read: further elements, or the closing break, stay.
template <typename Id, std::size_t N, typename F>
cbor::Decoded<void> read_struct_variant(cbor::Reader& reader, const StructVariant& shape,
                                        const cbor::Fields<Id, N>& fields, F&& read_field) {
  KELVO_DECODE_ASSIGN(const cbor::Header header, reader.pull());
  if (header.is(cbor::Major::Map)) {
    reader.put_back(header);
    return cbor::read_record(reader, fields, read_field);
  }
  if (!header.is(cbor::Major::Array)) {
    reader.put_back(header);
    return refuse_variant_payload(reader, shape);
  }
  return cbor::with_level(reader, [&]() -> cbor::Decoded<void> {
    cbor::Items elements(reader, header);
    for (std::size_t field = 0; field < N; ++field) {
      KELVO_DECODE_ASSIGN(const bool more, elements.next());
      if (!more)
        return platform::Unexpected{cbor::invalid_length(field, variant_length_text(shape, N))};
      KELVO_DECODE_TRY(read_field(static_cast<Id>(field)));
    }
    return {};
  });
}

}  // namespace kelvo_lib
