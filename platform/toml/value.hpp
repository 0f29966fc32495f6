#pragma once

// The value tree of a TOML document, with the byte span each value and key came from so that
// callers can point at them in error texts.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::toml {

// Integers are kept in 128 bits: ids up to 2^64-1 lie outside the TOML range but must read back.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// Byte offsets into the document text, end exclusive.
struct Span {
  std::size_t begin = 0;
  std::size_t end = 0;
};

struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
};

struct Time {
  int hour = 0;
  int minute = 0;
  int second = 0;
  std::uint32_t nanosecond = 0;
};

// Offset date-time, local date-time, local date or local time, by which parts are present.
struct DateTime {
  std::optional<Date> date;
  std::optional<Time> time;
  std::optional<int> offset_minutes;
};

struct Value;

struct Array {
  // Arrays of tables grow by [[header]]; arrays written as values are closed.
  bool of_tables = false;
  std::vector<Value> items;
};

struct Table {
  // How the table came to be decides whether later headers or dotted keys may add to it.
  enum class Origin { Header, Implicit, Dotted, Inline };
  Origin origin = Origin::Header;
  std::map<std::string, Value> entries;
  // Where each entry's key stood.
  std::map<std::string, Span> key_spans;
};

struct Value {
  std::variant<std::string, Int128, double, bool, DateTime, Array, Table> data;
  Span span;
};

}  // namespace platform::toml
