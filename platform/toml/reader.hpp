#pragma once

// Reader of TOML 1.1.0 documents.

#include <string_view>

#include "platform/base/expected.hpp"
#include "platform/toml/parse_error.hpp"
#include "platform/toml/value.hpp"

namespace platform::toml {

// The root table of the document, or the first fault found. Keys and tables defined twice are
// faults; integers are kept up to the 128-bit range.
Expected<Table, ParseError> read_document(std::string_view text);

}  // namespace platform::toml
