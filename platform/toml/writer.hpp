#pragma once

// Writer of TOML documents made of top-level tables that hold strings and integers.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/toml/value.hpp"

namespace platform::toml {

using ScalarValue = std::variant<std::string, Int128>;
// Key and value lines of one table, in the order given.
using TableLines = std::vector<std::pair<std::string, ScalarValue>>;

// The tables in key order (byte by byte), each under a [header] line, an empty line between
// them, every line ending in LF; no bytes at all without tables. Texts must be valid UTF-8.
std::string write_tables(const std::map<std::string, TableLines>& tables);

// The text in the first string form that can hold it: basic, literal, multi-line basic,
// multi-line literal, and else basic with escapes (multi-line when the text has a line feed).
std::string write_string(std::string_view text);

// A bare key when the key allows one, else a basic string.
std::string write_key(std::string_view key);

}  // namespace platform::toml
