#include "platform/toml/document_builder.hpp"

#include <fmt/format.h>

#include "platform/toml/cursor.hpp"

namespace platform::toml {
namespace {

Span path_span(const KeyPath& key) {
  return Span{key.front().span.begin, key.back().span.end};
}

Table& insert_table(Table& parent, const KeyPart& part, Table::Origin origin, Span span) {
  Table table;
  table.origin = origin;
  parent.key_spans[part.name] = part.span;
  auto& value = parent.entries[part.name];
  value = Value{std::move(table), span};
  return std::get<Table>(value.data);
}

// Refuses to create a table or an array for `part` at `depth`.
void check_depth(int depth, const KeyPart& part) {
  if (depth > kMaxDepth)
    fail("nesting too deep", part.span);
}

// Walks the tables named by all but the last key part of a header, creating missing ones. What
// exists already was placed within the depth limit.
PlacedTable walk_header(Table& root, const KeyPath& key) {
  PlacedTable placed{&root, 0};
  for (std::size_t i = 0; i + 1 < key.size(); ++i) {
    const KeyPart& part = key[i];
    const auto found = placed.table->entries.find(part.name);
    if (found == placed.table->entries.end()) {
      check_depth(placed.depth + 1, part);
      placed = {&insert_table(*placed.table, part, Table::Origin::Implicit, part.span),
                placed.depth + 1};
      continue;
    }
    auto& data = found->second.data;
    if (auto* sub = std::get_if<Table>(&data); sub && sub->origin != Table::Origin::Inline) {
      placed = {sub, placed.depth + 1};
    } else if (auto* array = std::get_if<Array>(&data); array && array->of_tables) {
      placed = {&std::get<Table>(array->items.back().data), placed.depth + 2};
    } else {
      fail(fmt::format("cannot extend `{}`: it is not a table", part.name), part.span);
    }
  }
  return placed;
}

}  // namespace

void assign_value(Table& table, const KeyPath& key, Value value) {
  Table* target = &table;
  for (std::size_t i = 0; i + 1 < key.size(); ++i) {
    const KeyPart& part = key[i];
    const auto found = target->entries.find(part.name);
    if (found == target->entries.end()) {
      target = &insert_table(*target, part, Table::Origin::Dotted, part.span);
      continue;
    }
    auto* sub = std::get_if<Table>(&found->second.data);
    // Dotted keys may only add to tables that dotted keys created.
    if (sub == nullptr || sub->origin != Table::Origin::Dotted) {
      fail(fmt::format("duplicate key `{}`", part.name), part.span);
    }
    target = sub;
  }
  const KeyPart& last = key.back();
  if (target->entries.contains(last.name))
    fail(fmt::format("duplicate key `{}`", last.name), last.span);
  target->key_spans[last.name] = last.span;
  target->entries.emplace(last.name, std::move(value));
}

PlacedTable open_table(Table& root, const KeyPath& key) {
  const PlacedTable parent = walk_header(root, key);
  const KeyPart& last = key.back();
  const int depth = parent.depth + 1;
  const auto found = parent.table->entries.find(last.name);
  if (found == parent.table->entries.end()) {
    check_depth(depth, last);
    return {&insert_table(*parent.table, last, Table::Origin::Header, path_span(key)), depth};
  }
  auto* existing = std::get_if<Table>(&found->second.data);
  if (existing == nullptr || existing->origin != Table::Origin::Implicit) {
    fail(fmt::format("duplicate key `{}`", last.name), path_span(key));
  }
  existing->origin = Table::Origin::Header;
  found->second.span = path_span(key);
  return {existing, depth};
}

PlacedTable append_array_table(Table& root, const KeyPath& key) {
  const PlacedTable parent = walk_header(root, key);
  const KeyPart& last = key.back();
  // The array is one level, each table in it another.
  const int depth = parent.depth + 2;
  check_depth(depth, last);
  auto found = parent.table->entries.find(last.name);
  if (found == parent.table->entries.end()) {
    parent.table->key_spans[last.name] = last.span;
    found = parent.table->entries.emplace(last.name, Value{Array{true, {}}, path_span(key)}).first;
  }
  auto* array = std::get_if<Array>(&found->second.data);
  if (array == nullptr || !array->of_tables) {
    fail(fmt::format("duplicate key `{}`", last.name), path_span(key));
  }
  Value& item = array->items.emplace_back();
  item.span = path_span(key);
  return {&item.data.emplace<Table>(), depth};
}

}  // namespace platform::toml
