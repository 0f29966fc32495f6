#pragma once

// Readers of one value at the reader's position, with the errors a wrong value gives.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/expected.hpp"
#include "platform/yaml/reader.hpp"

namespace platform::yaml {

// "expected <what>" at the position.
Error expected(std::string_view what, Position position);

// A scalar's text. Fails for a null, for a scalar tagged as another type, for a binary scalar
// that does not decode to UTF-8, and for a collection ("expected string scalar").
Expected<std::string, Error> read_text(Reader& reader);
// Absent for a null or an empty block scalar; otherwise as read_text.
Expected<std::optional<std::string>, Error> read_optional_text(Reader& reader);
// A mapping key read as a text; a collection in key position fails as the end of the input.
Expected<std::string, Error> read_key(Reader& reader);

// A boolean word; a scalar tagged as a type other than boolean fails whatever its text.
Expected<bool, Error> read_bool(Reader& reader);

Expected<std::uint64_t, Error> read_u64(Reader& reader);
// Absent for a null; otherwise as read_u64.
Expected<std::optional<std::uint64_t>, Error> read_optional_u64(Reader& reader);

// The next scalar taken, whatever its tag; a collection fails ("expected string scalar").
Expected<Event, Error> read_scalar(Reader& reader);

}  // namespace platform::yaml
