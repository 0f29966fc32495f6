#pragma once

// Getting a document's bytes in front of the parser: reading them within the size limit and
// turning UTF-16 into UTF-8.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/expected.hpp"
#include "platform/os/io_error.hpp"
#include "platform/yaml/error.hpp"

namespace platform::yaml {

// Reads some bytes into the buffer; 0 at the end of the input.
using ByteSource = std::function<Expected<std::size_t, IoError>(std::span<char>)>;

// Reads the input to its end, refusing more than `max_bytes`.
Expected<std::string, Error> load_input(const ByteSource& source, std::uint64_t max_bytes);

// Decodes the input by its byte-order mark (UTF-8, UTF-16LE, UTF-16BE; none means UTF-8), drops
// the mark and checks that the result is valid UTF-8.
Expected<std::string, Error> decode_to_utf8(std::string bytes);

// The line and column of a byte offset in UTF-8 text.
Position position_of_offset(std::string_view utf8, std::size_t offset);

}  // namespace platform::yaml
