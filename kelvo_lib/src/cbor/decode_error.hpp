#pragma once

// The failure of a CBOR read, and the result type of every reader.

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

#include "platform/base/expected.hpp"
#include "platform/debug/formatter.hpp"
#include "platform/os/io_error.hpp"

namespace kelvo_lib::cbor {

class DecodeError {
 public:
  // The message ended before the item being read was complete.
  struct Io {
    platform::IoError source;
  };
  // A header CBOR does not allow, invalid UTF-8 or a chunk of the wrong kind, at `position`.
  struct Syntax {
    std::size_t position = 0;
  };
  // A well-formed item that the reader refuses.
  struct Semantic {
    std::optional<std::size_t> position;
    std::string message;
  };
  struct RecursionLimitExceeded {};

  using Kind = std::variant<Io, Syntax, Semantic, RecursionLimitExceeded>;

  template <typename K>
  requires std::is_constructible_v<Kind, K&&> DecodeError(K&& kind)
      : kind_(std::forward<K>(kind)) {}

  static DecodeError end_of_message();
  static DecodeError semantic(std::string message) {
    return Semantic{std::nullopt, std::move(message)};
  }

  const Kind& kind() const { return kind_; }
  template <typename K>
  const K* as() const {
    return std::get_if<K>(&kind_);
  }

  // Io(...), Syntax(12), Semantic(None, "missing field `id`") or RecursionLimitExceeded.
  std::string text() const;

 private:
  Kind kind_;
};

void debug_fmt(platform::debug::Formatter& f, const DecodeError& error);

template <typename T>
using Decoded = platform::Expected<T, DecodeError>;

// Stores a successful read into `target`, for readers that fill in a record field by field.
template <typename T, typename U>
Decoded<void> store(Decoded<U>&& decoded, T& target) {
  if (!decoded)
    return platform::Unexpected{std::move(decoded).error()};
  target = std::move(*decoded);
  return {};
}

// The outcome of a read whose value is not kept.
template <typename U>
Decoded<void> drop(Decoded<U>&& decoded) {
  if (!decoded)
    return platform::Unexpected{std::move(decoded).error()};
  return {};
}

}  // namespace kelvo_lib::cbor

// Returns the error of a failed read from the enclosing reader.
#define KELVO_DECODE_TRY(expr)                                             \
  do {                                                                     \
    if (auto kelvo_try_result_ = (expr); !kelvo_try_result_) {             \
      return ::platform::Unexpected{std::move(kelvo_try_result_).error()}; \
    }                                                                      \
  } while (false)

#define KELVO_DECODE_CONCAT_INNER(a, b) a##b
#define KELVO_DECODE_CONCAT(a, b) KELVO_DECODE_CONCAT_INNER(a, b)

// Declares or assigns `lhs` from a successful read; returns the error of a failed one.
#define KELVO_DECODE_ASSIGN(lhs, expr) \
  KELVO_DECODE_ASSIGN_IMPL(KELVO_DECODE_CONCAT(kelvo_decoded_, __LINE__), lhs, expr)
#define KELVO_DECODE_ASSIGN_IMPL(tmp, lhs, expr)           \
  auto tmp = (expr);                                       \
  if (!tmp)                                                \
    return ::platform::Unexpected{std::move(tmp).error()}; \
  lhs = std::move(*tmp)
