#pragma once

// What every mapping of the settings file shares: keys matched byte for byte against the names
// of one level, values of other keys skipped, a second entry for a field refused, and a null
// section standing for its defaults.

#include <array>
#include <bitset>
#include <cstddef>
#include <string_view>

#include "platform/yaml/reader.hpp"
#include "platform/yaml/scalar.hpp"
#include "platform/yaml/values.hpp"

namespace kelvo_lib {

template <typename T>
using YamlResult = platform::Expected<T, platform::yaml::Error>;

// The field a key names among `names` (declaration order), or `Field::Other`.
template <typename Field, std::size_t N>
Field identify_field(std::string_view key, const std::array<std::string_view, N>& names) {
  for (std::size_t i = 0; i < N; ++i) {
    if (key.size() == names[i].size() && key == names[i]) {
      return static_cast<Field>(i);
    }
  }
  return Field::Other;
}

// Reads the entries of the mapping the reader stands in (its start already taken) up to its
// end: each key as a text, then `read_value(key, key_position)` for its value.
template <typename ReadValue>
YamlResult<void> for_each_entry(platform::yaml::Reader& reader, ReadValue read_value) {
  while (true) {
    auto end = reader.take_end();
    if (!end) {
      return platform::Unexpected{std::move(end).error()};
    }
    if (*end) {
      return {};
    }
    platform::yaml::Position key_position = reader.position();
    auto key = platform::yaml::read_key(reader);
    if (!key) {
      return platform::Unexpected{std::move(key).error()};
    }
    if (auto read = read_value(std::move(key).value(), key_position); !read) {
      return read;
    }
  }
}

// Reads a mapping (its start already taken) into a default Record, calling
// `read_field(field, record)` for the value of each named field; values of other keys are
// skipped and a second entry for a field is refused.
template <typename Field, typename Record, std::size_t N, typename ReadField>
YamlResult<Record> visit_map(platform::yaml::Reader& reader,
                             const std::array<std::string_view, N>& names, ReadField read_field) {
  Record record{};
  std::bitset<N> taken;
  auto visited =
      for_each_entry(reader, [&](const std::string& key, platform::yaml::Position key_position) {
        Field field = identify_field<Field>(key, names);
        if (field == Field::Other) {
          return reader.skip();
        }
        auto index = static_cast<std::size_t>(field);
        if (taken[index]) {
          return YamlResult<void>(platform::Unexpected{platform::yaml::error_at(
              "duplicate field `" + std::string(names[index]) + "`", key_position)});
        }
        taken[index] = true;
        return read_field(field, record);
      });
  if (!visited) {
    return platform::Unexpected{std::move(visited).error()};
  }
  return record;
}

// A null value gives `T{}`; a mapping is opened and read by `read_mapping`; anything else fails
// with "expected mapping start".
template <typename T, typename ReadMapping>
YamlResult<T> read_section(platform::yaml::Reader& reader, ReadMapping read_mapping) {
  using platform::yaml::EventKind;
  auto next = reader.peek();
  if (!next) {
    return platform::Unexpected{std::move(next).error()};
  }
  const platform::yaml::Event& event = **next;
  if (event.kind == EventKind::Scalar && platform::yaml::is_null_scalar(event)) {
    reader.consume_peeked();
    return T{};
  }
  if (event.kind == EventKind::MappingStart) {
    reader.consume_peeked();
    return read_mapping(reader);
  }
  if (event.kind == EventKind::DocumentEnd) {
    return platform::Unexpected{
        platform::yaml::error_at("unexpected end of input", event.position)};
  }
  return platform::Unexpected{platform::yaml::expected("mapping start", event.position)};
}

// Keeps a read value in `target`, or passes the error on.
template <typename T, typename U>
YamlResult<void> store(YamlResult<U> value, T& target) {
  if (!value) {
    return platform::Unexpected{std::move(value).error()};
  }
  target = std::move(value).value();
  return {};
}

}  // namespace kelvo_lib
