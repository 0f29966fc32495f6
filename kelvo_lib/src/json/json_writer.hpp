#pragma once

// Compact JSON written straight into a string, member by member, with no document built first.
// The bytes are those of the compact dump of the same document; strings are escaped as
// json_escape.hpp has it.

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

namespace kelvo_lib {

class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  void begin_object() { open('{'); }
  void end_object() { close('}'); }
  void begin_array() { open('['); }
  void end_array() { close(']'); }
  // The name of the object member whose value is written next.
  void key(std::string_view name);

  void value(std::string_view text);
  template <std::integral Number>
  requires(!std::same_as<Number, bool>) void value(Number number) {
    char digits[24];
    write_number(
        std::string_view(digits, std::to_chars(digits, digits + sizeof digits, number).ptr));
  }
  void null();

 private:
  void open(char bracket);
  void close(char bracket);
  // The comma before a value or member that follows another.
  void separate();
  void string(std::string_view text);
  void write_number(std::string_view digits);

  std::string& out_;
  bool needs_comma_ = false;
};

}  // namespace kelvo_lib
