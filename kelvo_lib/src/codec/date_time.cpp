#include "kelvo_lib/src/codec/date_time.hpp"

#include "kelvo_lib/src/cbor/messages.hpp"
#include "kelvo_lib/src/cbor/optional.hpp"
#include "kelvo_lib/src/cbor/string.hpp"
#include "platform/time/rfc3339.hpp"

namespace kelvo_lib {

using cbor::Decoded;
using cbor::DecodeError;
using platform::time::DateTime;

namespace {

// The text of a date-time.
Decoded<std::string_view> read_date_time_text(cbor::Reader& reader) {
  if (const auto text = reader.take_plain_text(reader.scratch_size()))
    return *text;
  KELVO_DECODE_ASSIGN(const cbor::Header header, reader.pull_skipping_tags());
  if (!header.is(cbor::Major::Text) || !reader.fits_scratch(header)) {
    return platform::Unexpected{cbor::invalid_type(header, "str")};
  }
  return cbor::read_string_piece(reader, header);
}

}  // namespace

Decoded<DateTime> read_date_time_as_written(cbor::Reader& reader) {
  KELVO_DECODE_ASSIGN(const std::string_view text, read_date_time_text(reader));
  auto parsed = platform::time::parse_rfc3339(text);
  if (!parsed) {
    return platform::Unexpected{
        DecodeError::semantic(std::string(platform::time::message(parsed.error())))};
  }
  return *parsed;
}

Decoded<DateTime> deserialize_date_time(cbor::Reader& reader) {
  KELVO_DECODE_ASSIGN(const DateTime written, read_date_time_as_written(reader));
  return written.to_local();
}

Decoded<std::optional<DateTime>> deserialize_optional_date_time(cbor::Reader& reader) {
  return cbor::read_optional(reader, deserialize_date_time);
}

}  // namespace kelvo_lib
