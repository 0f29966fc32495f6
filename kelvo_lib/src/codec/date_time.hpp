#pragma once

// Date-times inside messages: RFC 3339 texts, held with the local offset.

#include <optional>

#include "kelvo_lib/src/cbor/reader.hpp"
#include "platform/time/date_time.hpp"

namespace kelvo_lib {

// A definite text within the scratch size (tags skipped), parsed and moved to the local offset;
// anything else is refused with "str", a text that does not parse with the parser's message.
cbor::Decoded<platform::time::DateTime> deserialize_date_time(cbor::Reader& reader);
// The same, held with the offset it was written with: for a reader that checks a date-time
// without keeping it, and so need not look at the time zone.
cbor::Decoded<platform::time::DateTime> read_date_time_as_written(cbor::Reader& reader);

// Null or undefined (untagged) give no date-time.
cbor::Decoded<std::optional<platform::time::DateTime>> deserialize_optional_date_time(
    cbor::Reader& reader);

}  // namespace kelvo_lib
