#pragma once

// Turns the raw text of one argument value into a typed value. The engine stores what comes out as
// a std::any tagged with the parser's type, so that a reader asking for another type is caught.

#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/base/expected.hpp"

namespace platform::cli {

// Why a value was refused.
struct ValueFailure {
  enum class Kind {
    InvalidUtf8,  // the raw text is not valid UTF-8
    NotPossible,  // not one of the parser's possible values
    Rejected,     // refused with a reason text
  };
  Kind kind = Kind::Rejected;
  std::string reason;  // only for Rejected

  static ValueFailure invalid_utf8() { return {Kind::InvalidUtf8, {}}; }
  static ValueFailure not_possible() { return {Kind::NotPossible, {}}; }
  static ValueFailure rejected(std::string reason) { return {Kind::Rejected, std::move(reason)}; }
};

// One value of an enumerated parser, as shown in help and offered to completions.
struct PossibleValue {
  std::string name;
  std::string help;
};

class ValueParser {
 public:
  // Parses raw bytes; `ignore_case` is the argument's case-insensitive marker.
  using Function =
      std::function<Expected<std::any, ValueFailure>(std::string_view raw, bool ignore_case)>;

  ValueParser(std::type_index type, Function parse, std::vector<PossibleValue> possible = {})
      : type_(type), parse_(std::move(parse)), possible_(std::move(possible)) {}

  std::type_index type() const { return type_; }
  const std::vector<PossibleValue>& possible_values() const { return possible_; }
  Expected<std::any, ValueFailure> parse(std::string_view raw, bool ignore_case) const {
    return parse_(raw, ignore_case);
  }

 private:
  std::type_index type_;
  Function parse_;
  std::vector<PossibleValue> possible_;
};

namespace value_parser {

bool utf8_ok(std::string_view raw);
bool spelling_matches(std::string_view spelling, std::string_view text, bool ignore_case);

// Any valid UTF-8 text, unchanged (std::string).
ValueParser text();
// Any bytes, taken as a file-system path (std::filesystem::path).
ValueParser path();
// Decimal digits with an optional leading "+" (std::uint64_t).
ValueParser unsigned_integer();
// Decimal digits with an optional leading "+" or "-" (std::int32_t).
ValueParser signed_integer32();
// The boolean of a flag; the engine stores it, nobody parses it.
ValueParser flag();
// The number of occurrences of a counted flag (std::uint8_t).
ValueParser count();

// A function from valid UTF-8 text to a value or a reason text.
template <typename T>
ValueParser from_function(std::function<Expected<T, std::string>(std::string_view)> function) {
  return ValueParser(typeid(T),
                     [function](std::string_view raw, bool) -> Expected<std::any, ValueFailure> {
                       if (!utf8_ok(raw))
                         return Unexpected{ValueFailure::invalid_utf8()};
                       auto result = function(raw);
                       if (!result)
                         return Unexpected{ValueFailure::rejected(std::move(result).error())};
                       return std::any(std::move(*result));
                     });
}

// One of a fixed list of spellings, compared exactly (or ignoring ASCII case when the argument
// says so); the first equal spelling wins.
template <typename T>
ValueParser one_of(std::vector<std::pair<std::string, T>> choices) {
  std::vector<PossibleValue> possible;
  for (const auto& choice : choices)
    possible.push_back({choice.first, {}});
  return ValueParser(
      typeid(T),
      [choices](std::string_view raw, bool ignore_case) -> Expected<std::any, ValueFailure> {
        if (!utf8_ok(raw))
          return Unexpected{ValueFailure::invalid_utf8()};
        for (const auto& [name, value] : choices) {
          if (spelling_matches(name, raw, ignore_case))
            return std::any(value);
        }
        return Unexpected{ValueFailure::not_possible()};
      },
      std::move(possible));
}

}  // namespace value_parser

}  // namespace platform::cli
