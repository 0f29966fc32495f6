#include "kelvo_lib/src/cbor/messages.hpp"

#include <fmt/format.h>

#include "kelvo_lib/src/cbor/value.hpp"
#include "platform/text/utf8.hpp"

namespace kelvo_lib::cbor {

std::string describe(const Header& header) {
  switch (header.major) {
    case Major::Unsigned:
      return fmt::format("integer `{}`", header.argument);
    case Major::Negative:
      return fmt::format("integer `{}`", integer_text(Value::Integer{true, header.argument}));
    case Major::Float:
      return fmt::format("floating point `{}`", platform::debug::to_debug(header.number));
    case Major::Simple:
      if (header.is_simple(kSimpleFalse))
        return "boolean `false`";
      if (header.is_simple(kSimpleTrue))
        return "boolean `true`";
      if (header.is_simple(kSimpleNull))
        return "null";
      if (header.is_simple(kSimpleUndefined))
        return "undefined";
      return "simple";
    case Major::Bytes:
      return "bytes";
    case Major::Text:
      return "string";
    case Major::Array:
      return "sequence";
    case Major::Map:
      return "map";
    case Major::Tag:
      return "tag";
    case Major::Break:
      return "break";
  }
  return "simple";
}

DecodeError invalid_type(std::string_view found, std::string_view expected) {
  return DecodeError::semantic(fmt::format("invalid type: {}, expected {}", found, expected));
}

DecodeError invalid_value(std::string_view found, std::string_view expected) {
  return DecodeError::semantic(fmt::format("invalid value: {}, expected {}", found, expected));
}

DecodeError invalid_length(std::uint64_t length, std::string_view expected) {
  return DecodeError::semantic(fmt::format("invalid length {}, expected {}", length, expected));
}

DecodeError unknown_variant(std::string_view name, std::span<const std::string_view> names) {
  return DecodeError::semantic(fmt::format("unknown variant `{}`, expected {}",
                                           platform::utf8::to_lossy(name), expected_names(names)));
}

DecodeError duplicate_field(std::string_view name) {
  return DecodeError::semantic(fmt::format("duplicate field `{}`", name));
}

DecodeError missing_field(std::string_view name) {
  return DecodeError::semantic(fmt::format("missing field `{}`", name));
}

std::string expected_names(std::span<const std::string_view> names) {
  if (names.size() == 1)
    return fmt::format("`{}`", names[0]);
  if (names.size() == 2)
    return fmt::format("`{}` or `{}`", names[0], names[1]);
  std::string text = "one of ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0)
      text += ", ";
    text += fmt::format("`{}`", names[i]);
  }
  return text;
}

}  // namespace kelvo_lib::cbor
