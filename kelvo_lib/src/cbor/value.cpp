#include "kelvo_lib/src/cbor/value.hpp"

#include <fmt/format.h>
#include <limits>

namespace kelvo_lib::cbor {
namespace {

using platform::debug::Formatter;
using platform::debug::TupleBuilder;

// The integer item keeps its number in a newtype of its own, hence Integer(Integer(n)).
struct IntegerNewtype {
  std::string text;
};

void debug_fmt(Formatter& f, const IntegerNewtype& integer) {
  TupleBuilder(f, "Integer").field(platform::debug::Verbatim{integer.text}).finish();
}

struct ValueDebug {
  Formatter& f;

  void operator()(const Value::Integer& integer) const {
    TupleBuilder(f, "Integer").field(IntegerNewtype{integer_text(integer)}).finish();
  }
  void operator()(const Value::Bytes& bytes) const {
    TupleBuilder(f, "Bytes").field(bytes.bytes).finish();
  }
  void operator()(double number) const { TupleBuilder(f, "Float").field(number).finish(); }
  void operator()(const std::string& text) const { TupleBuilder(f, "Text").field(text).finish(); }
  void operator()(bool flag) const { TupleBuilder(f, "Bool").field(flag).finish(); }
  void operator()(const Value::Null&) const { f.write("Null"); }
  void operator()(const Value::Tag& tag) const {
    TupleBuilder(f, "Tag").field(tag.tag).field(*tag.value).finish();
  }
  void operator()(const Value::Array& array) const {
    TupleBuilder(f, "Array").field(array).finish();
  }
  void operator()(const Value::Map& map) const { TupleBuilder(f, "Map").field(map).finish(); }
};

}  // namespace

std::string integer_text(const Value::Integer& integer) {
  if (!integer.negative)
    return fmt::format("{}", integer.raw);
  if (integer.raw == std::numeric_limits<std::uint64_t>::max())
    return "-18446744073709551616";
  return fmt::format("-{}", integer.raw + 1);
}

void debug_fmt(Formatter& f, const Value& value) {
  std::visit(ValueDebug{f}, value.data());
}

}  // namespace kelvo_lib::cbor
