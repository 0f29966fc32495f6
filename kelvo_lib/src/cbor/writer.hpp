#pragma once

// Writes CBOR items into a byte buffer: shortest heads and definite lengths only, which is all
// the protocol's messages need.

#include <cstdint>
#include <string_view>
#include <vector>

namespace kelvo_lib::cbor {

class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}

  void unsigned_integer(std::uint64_t value);
  void signed_integer(std::int64_t value);
  void boolean(bool value);
  void null();
  // A UTF-8 text; the caller guarantees that it is valid.
  void text(std::string_view value);
  // The heads of an array or map; the caller then writes `length` items (or key-value pairs).
  void array_header(std::uint64_t length);
  void map_header(std::uint64_t length);

 private:
  void head(std::uint8_t major_type, std::uint64_t argument);

  std::vector<std::uint8_t>& out_;
};

}  // namespace kelvo_lib::cbor
