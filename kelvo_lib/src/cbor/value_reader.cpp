#include "kelvo_lib/src/cbor/value_reader.hpp"

#include <memory>

#include "kelvo_lib/src/cbor/items.hpp"
#include "kelvo_lib/src/cbor/messages.hpp"
#include "kelvo_lib/src/cbor/string.hpp"

namespace kelvo_lib::cbor {
namespace {

Decoded<Value> read_array(Reader& reader, const Header& header) {
  Value::Array array;
  KELVO_DECODE_TRY(for_each_item(reader, header, [&]() -> Decoded<void> {
    KELVO_DECODE_ASSIGN(Value item, read_value(reader));
    array.push_back(std::move(item));
    return {};
  }));
  return Value(std::move(array));
}

Decoded<Value> read_map(Reader& reader, const Header& header) {
  Value::Map map;
  KELVO_DECODE_TRY(for_each_item(reader, header, [&]() -> Decoded<void> {
    KELVO_DECODE_ASSIGN(Value key, read_value(reader));
    KELVO_DECODE_ASSIGN(Value value, read_value(reader));
    map.emplace_back(std::move(key), std::move(value));
    return {};
  }));
  return Value(std::move(map));
}

Decoded<Value> read_tagged(Reader& reader, const Header& header) {
  KELVO_DECODE_ASSIGN(Value item, with_level(reader, [&] { return read_value(reader); }));
  return Value(Value::Tag{header.argument, std::make_shared<const Value>(std::move(item))});
}

}  // namespace

Decoded<Value> read_value(Reader& reader) {
  KELVO_DECODE_ASSIGN(const Header header, reader.pull());
  switch (header.major) {
    case Major::Unsigned:
      return Value(Value::Integer{false, header.argument});
    case Major::Negative:
      return Value(Value::Integer{true, header.argument});
    case Major::Float:
      return Value(header.number);
    case Major::Simple:
      if (header.is_simple(kSimpleFalse))
        return Value(false);
      if (header.is_simple(kSimpleTrue))
        return Value(true);
      if (header.is_absent())
        return Value(Value::Null{});
      return platform::Unexpected{invalid_type(header, "known simple value")};
    case Major::Bytes: {
      KELVO_DECODE_ASSIGN(const std::string bytes, gather_string(reader, header));
      return Value(Value::Bytes{{bytes.begin(), bytes.end()}});
    }
    case Major::Text: {
      KELVO_DECODE_ASSIGN(std::string text, gather_string(reader, header));
      return Value(std::move(text));
    }
    case Major::Array:
      return read_array(reader, header);
    case Major::Map:
      return read_map(reader, header);
    case Major::Tag:
      return read_tagged(reader, header);
    case Major::Break:
      break;
  }
  return platform::Unexpected{invalid_type(header, "non-break")};
}

}  // namespace kelvo_lib::cbor
