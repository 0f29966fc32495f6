#pragma once

// Pieces of the text forms of a date-time, shared by the RFC 3339 writer and the debug text.

#include <cstdint>
#include <string>

#include "platform/time/date_time.hpp"

namespace platform::time {

// 2026-03-01T09:30:00, with ".250", ".000001" or ".000000001" when the second has a fraction
// (the fewest of 3, 6 or 9 digits that are exact). Years outside 0 to 9999 carry a sign and at
// least four digits: +10000, -0001.
std::string date_and_time_text(const LocalFields& fields);

// `value` in decimal, zero-padded to at least `width` digits.
void append_padded(std::string& text, std::uint64_t value, std::size_t width);

}  // namespace platform::time
