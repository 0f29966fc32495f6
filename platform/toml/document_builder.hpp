#pragma once

// Places keys, tables and arrays of tables into the document tree, refusing anything defined
// twice.

#include <string>
#include <vector>

#include "platform/toml/value.hpp"

namespace platform::toml {

// How many tables and arrays may nest below the root table, however they are written: brackets,
// dotted keys and headers all count. Deeper nesting is refused ("nesting too deep") rather than
// risking the stack, both in reading and in destroying the tree.
inline constexpr int kMaxDepth = 128;

struct KeyPart {
  std::string name;
  Span span;
};
using KeyPath = std::vector<KeyPart>;

// A table with its depth: the tables and arrays from the root down to it, itself included.
struct PlacedTable {
  Table* table;
  int depth;
};

// Assigns `value` under a possibly dotted key in `table`, creating the intermediate tables.
void assign_value(Table& table, const KeyPath& key, Value value);

// Opens the table of a [header].
PlacedTable open_table(Table& root, const KeyPath& key);

// Appends a table to the array of a [[header]].
PlacedTable append_array_table(Table& root, const KeyPath& key);

}  // namespace platform::toml
