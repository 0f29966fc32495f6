#include "platform/yaml/values.hpp"

#include <array>
#include <fmt/format.h>

#include "platform/text/utf8.hpp"
#include "platform/yaml/base64.hpp"
#include "platform/yaml/scalar.hpp"

namespace platform::yaml {
namespace {

bool has_tag(const Event& event, std::initializer_list<std::string_view> tags) {
  for (auto tag : tags) {
    if (event.tag == tag) {
      return true;
    }
  }
  return false;
}

Expected<std::string, Error> text_of(const Event& scalar) {
  if (is_null_value(scalar)) {
    return Unexpected{error_at("cannot deserialize null into string", scalar.position)};
  }
  if (has_tag(scalar, {tags::kInt, tags::kFloat, tags::kBool, tags::kTimestamp, tags::kSeq,
                       tags::kMap, tags::kDegrees, tags::kRadians})) {
    return Unexpected{error_at("cannot deserialize tagged scalar into string", scalar.position)};
  }
  if (scalar.tag == tags::kBinary) {
    auto decoded = decode_base64(scalar.value);
    if (!decoded) {
      return Unexpected{error_at("invalid base64 in binary scalar", scalar.position)};
    }
    if (!utf8::is_valid(*decoded)) {
      return Unexpected{error_at("binary scalar is not valid UTF-8", scalar.position)};
    }
    return std::move(decoded).value();
  }
  return scalar.value;
}

Error invalid_integer(const Event& scalar) {
  return error_at(fmt::format("`{}` is not a valid unsigned 64-bit integer", scalar.value),
                  scalar.position);
}

Expected<std::uint64_t, Error> integer_of(const Event& scalar) {
  if (has_tag(scalar, {tags::kFloat, tags::kBool, tags::kStr, tags::kSeq, tags::kMap})) {
    return Unexpected{invalid_integer(scalar)};
  }
  auto value = parse_unsigned(scalar.value);
  if (!value) {
    return Unexpected{invalid_integer(scalar)};
  }
  return *value;
}

}  // namespace

Error expected(std::string_view what, Position position) {
  return error_at(fmt::format("expected {}", what), position);
}

Expected<Event, Error> read_scalar(Reader& reader) {
  auto event = reader.peek();
  if (!event) {
    return Unexpected{std::move(event).error()};
  }
  if ((*event)->kind != EventKind::Scalar) {
    return Unexpected{expected("string scalar", (*event)->position)};
  }
  return reader.next();
}

Expected<std::string, Error> read_text(Reader& reader) {
  auto scalar = read_scalar(reader);
  if (!scalar) {
    return Unexpected{std::move(scalar).error()};
  }
  return text_of(*scalar);
}

Expected<std::optional<std::string>, Error> read_optional_text(Reader& reader) {
  auto event = reader.peek();
  if (!event) {
    return Unexpected{std::move(event).error()};
  }
  const Event& next = **event;
  bool block = next.style == ScalarStyle::Literal || next.style == ScalarStyle::Folded;
  if (next.kind == EventKind::Scalar && (is_null_value(next) || (block && next.value.empty()))) {
    reader.consume_peeked();
    return std::optional<std::string>();
  }
  auto text = read_text(reader);
  if (!text) {
    return Unexpected{std::move(text).error()};
  }
  return std::optional<std::string>(std::move(text).value());
}

Expected<std::string, Error> read_key(Reader& reader) {
  auto event = reader.peek();
  if (!event) {
    return Unexpected{std::move(event).error()};
  }
  if ((*event)->kind != EventKind::Scalar) {
    return Unexpected{error_at("unexpected end of input", reader.position())};
  }
  return read_text(reader);
}

Expected<bool, Error> read_bool(Reader& reader) {
  auto scalar = read_scalar(reader);
  if (!scalar) {
    return Unexpected{std::move(scalar).error()};
  }
  auto value = parse_bool_word(scalar->value);
  if (!value || has_tag(*scalar, {tags::kInt, tags::kFloat, tags::kNull, tags::kStr, tags::kSeq,
                                  tags::kMap})) {
    return Unexpected{error_at("invalid boolean", scalar->position)};
  }
  return *value;
}

Expected<std::uint64_t, Error> read_u64(Reader& reader) {
  auto scalar = read_scalar(reader);
  if (!scalar) {
    return Unexpected{std::move(scalar).error()};
  }
  return integer_of(*scalar);
}

Expected<std::optional<std::uint64_t>, Error> read_optional_u64(Reader& reader) {
  auto scalar = read_scalar(reader);
  if (!scalar) {
    return Unexpected{std::move(scalar).error()};
  }
  if (is_null_value(*scalar)) {
    return std::optional<std::uint64_t>();
  }
  auto value = integer_of(*scalar);
  if (!value) {
    return Unexpected{std::move(value).error()};
  }
  return std::optional<std::uint64_t>(*value);
}

}  // namespace platform::yaml
