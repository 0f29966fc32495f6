#pragma once

// Debug texts of values in two layouts: compact ("Name { a: 1, b: [2, 3] }") and pretty, where
// every nested item stands on a line of its own, four spaces deeper than its opener and followed
// by a comma.
//
// A type takes part by declaring `void debug_fmt(platform::debug::Formatter&, const T&)` in its own
// namespace; the builders below find it by argument-dependent lookup.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::debug {

class Formatter;

// Text written into a debug text as it stands, without quotes or escapes.
struct Verbatim {
  std::string_view text;
};

void debug_fmt(Formatter& f, Verbatim value);
void debug_fmt(Formatter& f, bool value);
void debug_fmt(Formatter& f, char value) = delete;
void debug_fmt(Formatter& f, std::int64_t value);
void debug_fmt(Formatter& f, std::uint64_t value);
inline void debug_fmt(Formatter& f, std::int32_t value) {
  debug_fmt(f, std::int64_t{value});
}
inline void debug_fmt(Formatter& f, std::uint32_t value) {
  debug_fmt(f, std::uint64_t{value});
}
inline void debug_fmt(Formatter& f, std::uint8_t value) {
  debug_fmt(f, std::uint64_t{value});
}
void debug_fmt(Formatter& f, double value);
// Texts: quoted and escaped (see quote()).
void debug_fmt(Formatter& f, std::string_view value);
inline void debug_fmt(Formatter& f, const std::string& value) {
  debug_fmt(f, std::string_view(value));
}
inline void debug_fmt(Formatter& f, const char* value) {
  debug_fmt(f, std::string_view(value));
}
template <typename T>
void debug_fmt(Formatter& f, const std::optional<T>& value);
template <typename T>
void debug_fmt(Formatter& f, const std::vector<T>& value);
template <typename K, typename V>
void debug_fmt(Formatter& f, const std::map<K, V>& value);
template <typename K, typename V>
void debug_fmt(Formatter& f, const std::unordered_map<K, V>& value);
template <typename A, typename B>
void debug_fmt(Formatter& f, const std::pair<A, B>& value);

// The quoted debug form of a text: in double quotes; backslash, double quote and the characters
// that are not printable (see printable.hpp) escaped; bytes that are not valid UTF-8 shown as
// \xNN.
std::string quote(std::string_view bytes);

class Formatter {
 public:
  explicit Formatter(bool pretty) : pretty_(pretty) {}

  bool pretty() const { return pretty_; }
  void write(std::string_view text) { out_.append(text); }
  std::string take() { return std::move(out_); }

  template <typename T>
  void value(const T& v) {
    debug_fmt(*this, v);
  }

  // Opens one item of a group: compactly `compact_first` before the first item and ", " before
  // the others; in the pretty layout `pretty_first` before the first, then the item on a line of
  // its own one level deeper.
  void begin_item(bool first, std::string_view compact_first, std::string_view pretty_first);
  void end_item();
  // Closes a group that has items.
  void close_group(std::string_view compact_closer, std::string_view pretty_closer);

 private:
  void write_indent(int depth);

  std::string out_;
  bool pretty_;
  int depth_ = 0;
};

// Name { field: value, ... }
class StructBuilder {
 public:
  StructBuilder(Formatter& f, std::string_view name) : f_(f) { f_.write(name); }
  template <typename T>
  StructBuilder& field(std::string_view name, const T& value) {
    open_field(name);
    f_.value(value);
    f_.end_item();
    return *this;
  }
  void finish();

 private:
  void open_field(std::string_view name);
  Formatter& f_;
  bool has_fields_ = false;
};

// Name(value, ...); an empty name gives a plain tuple.
class TupleBuilder {
 public:
  TupleBuilder(Formatter& f, std::string_view name) : f_(f), name_empty_(name.empty()) {
    f_.write(name);
  }
  template <typename T>
  TupleBuilder& field(const T& value) {
    open_field();
    f_.value(value);
    f_.end_item();
    return *this;
  }
  void finish();

 private:
  void open_field();
  Formatter& f_;
  bool name_empty_;
  int fields_ = 0;
};

// [value, ...] or {value, ...}
class ListBuilder {
 public:
  ListBuilder(Formatter& f, std::string_view opener, std::string_view closer)
      : f_(f), closer_(closer) {
    f_.write(opener);
  }
  template <typename T>
  ListBuilder& entry(const T& value) {
    open_entry();
    f_.value(value);
    f_.end_item();
    return *this;
  }
  void finish();

 private:
  void open_entry();
  Formatter& f_;
  std::string_view closer_;
  bool has_entries_ = false;
};

// {key: value, ...}
class MapBuilder {
 public:
  explicit MapBuilder(Formatter& f) : f_(f) { f_.write("{"); }
  template <typename K, typename V>
  MapBuilder& entry(const K& key, const V& value) {
    open_entry();
    f_.value(key);
    f_.write(": ");
    f_.value(value);
    f_.end_item();
    return *this;
  }
  void finish();

 private:
  void open_entry();
  Formatter& f_;
  bool has_entries_ = false;
};

template <typename T>
void debug_fmt(Formatter& f, const std::optional<T>& value) {
  if (!value) {
    f.write("None");
    return;
  }
  TupleBuilder(f, "Some").field(*value).finish();
}

template <typename T>
void debug_fmt(Formatter& f, const std::vector<T>& value) {
  ListBuilder list(f, "[", "]");
  for (const auto& item : value)
    list.entry(item);
  list.finish();
}

template <typename Map>
void debug_fmt_map(Formatter& f, const Map& value) {
  MapBuilder map(f);
  for (const auto& [key, item] : value)
    map.entry(key, item);
  map.finish();
}

template <typename K, typename V>
void debug_fmt(Formatter& f, const std::map<K, V>& value) {
  debug_fmt_map(f, value);
}

template <typename K, typename V>
void debug_fmt(Formatter& f, const std::unordered_map<K, V>& value) {
  debug_fmt_map(f, value);
}

template <typename A, typename B>
void debug_fmt(Formatter& f, const std::pair<A, B>& value) {
  TupleBuilder(f, "").field(value.first).field(value.second).finish();
}

// The debug text of a value, compact or pretty.
template <typename T>
std::string to_debug(const T& value, bool pretty = false) {
  Formatter f(pretty);
  f.value(value);
  return f.take();
}

}  // namespace platform::debug
