#pragma once

// A generic CBOR data item, as read when a payload is valid CBOR but no known message.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/debug/formatter.hpp"

namespace kelvo_lib::cbor {

class Value {
 public:
  // Any CBOR integer: major type 0 is `raw`, major type 1 is -1 - `raw`.
  struct Integer {
    bool negative = false;
    std::uint64_t raw = 0;
    friend bool operator==(const Integer&, const Integer&) = default;
  };
  struct Bytes {
    std::vector<std::uint8_t> bytes;
    friend bool operator==(const Bytes&, const Bytes&) = default;
  };
  struct Null {
    friend bool operator==(const Null&, const Null&) = default;
  };
  struct Tag {
    std::uint64_t tag = 0;
    std::shared_ptr<const Value> value;
    friend bool operator==(const Tag& a, const Tag& b) {
      return a.tag == b.tag && *a.value == *b.value;
    }
  };
  using Array = std::vector<Value>;
  using Map = std::vector<std::pair<Value, Value>>;
  using Data = std::variant<Integer, Bytes, double, std::string, bool, Null, Tag, Array, Map>;

  Value() : data_(Null{}) {}
  template <typename T>
  requires std::is_constructible_v<Data, T&&> Value(T&& data) : data_(std::forward<T>(data)) {}

  const Data& data() const { return data_; }
  Data& data() { return data_; }

  friend bool operator==(const Value&, const Value&) = default;

 private:
  Data data_;
};

// The decimal text of an integer item (-18446744073709551616 up to 18446744073709551615).
std::string integer_text(const Value::Integer& integer);

// Integer(Integer(5)), Bytes([1, 2]), Float(1.5), Text("a"), Bool(true), Null, Tag(1, ...),
// Array([...]), Map([(key, value), ...])
void debug_fmt(platform::debug::Formatter& f, const Value& value);

}  // namespace kelvo_lib::cbor
