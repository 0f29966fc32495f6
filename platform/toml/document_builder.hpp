#pragma once

// Places keys, tables and arrays of tables into the document tree, refusing anything defined
// twice.

#include <string>
#include <vector>

#include "platform/toml/value.hpp"

namespace platform::toml {

struct KeyPart {
  std::string name;
  Span span;
};
using KeyPath = std::vector<KeyPart>;

// Assigns `value` under a possibly dotted key in `table`, creating the intermediate tables.
void assign_value(Table& table, const KeyPath& key, Value value);

// Opens the table of a [header] and returns it.
Table& open_table(Table& root, const KeyPath& key);

// Appends a table to the array of a [[header]] and returns it.
Table& append_array_table(Table& root, const KeyPath& key);

}  // namespace platform::toml
