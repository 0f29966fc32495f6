#include "platform/yaml/values.hpp"

#include <optional>

#include <gtest/gtest.h>

namespace platform::yaml {
namespace {

using std::nullopt;

// Reads the document's top node with `read` and shows the value or the error.
template <typename Read>
std::string read_top(std::string_view document, Read read) {
  auto reader = Reader::from_bytes(std::string(document), {});
  if (!reader) {
    return reader.error().to_string();
  }
  auto value = read(**reader);
  if (!value) {
    return value.error().to_string();
  }
  if constexpr (std::is_same_v<decltype(*value), bool&>) {
    return *value ? "true" : "false";
  } else if constexpr (std::is_same_v<decltype(*value), std::uint64_t&>) {
    return std::to_string(*value);
  } else if constexpr (std::is_same_v<decltype(*value), std::optional<std::uint64_t>&>) {
    return *value ? std::to_string(**value) : "absent";
  } else if constexpr (std::is_same_v<decltype(*value), std::optional<std::string>&>) {
    return *value ? "'" + **value + "'" : "absent";
  } else {
    return "'" + *value + "'";
  }
}

struct Case {
  std::string document;
  std::string expected;
};

TEST(YamlReadBool, AcceptsTheBooleanWordsOnly) {
  const Case cases[] = {
      {"true", "true"},
      {"Y", "true"},
      {"TRUE", "true"},
      {"'yes'", "true"},
      {"' on '", "true"},
      {"!!bool n", "false"},
      {"no", "false"},
      {"Off", "false"},
      {"1", "invalid boolean at line 1 column 1"},
      {"~", "invalid boolean at line 1 column 1"},
      {"''", "invalid boolean at line 1 column 1"},
      {"!!str true", "invalid boolean at line 1 column 1"},
      {"!!int yes", "invalid boolean at line 1 column 1"},
      {"[true]", "expected string scalar at line 1 column 1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_top(c.document, read_bool), c.expected) << c.document;
  }
}

TEST(YamlReadOptionalU64, AcceptsUnsignedIntegerFormsAndNulls) {
  const std::string invalid = " is not a valid unsigned 64-bit integer at line 1 column 1";
  const Case cases[] = {
      {"0", "0"},
      {"1_000", "1000"},
      {"0x10", "16"},
      {"0XfF", "255"},
      {"0o17", "15"},
      {"0b101", "5"},
      {"+5", "5"},
      {"'42'", "42"},
      {"!!int 7", "7"},
      {"18446744073709551615", "18446744073709551615"},
      {"~", "absent"},
      {"", "absent"},
      {"NuLL", "absent"},
      {"'~'", "`~`" + invalid},
      {"-1", "`-1`" + invalid},
      {"010", "`010`" + invalid},
      {"1.5", "`1.5`" + invalid},
      {"1__0", "`1__0`" + invalid},
      {"_1", "`_1`" + invalid},
      {"1_", "`1_`" + invalid},
      {"0x", "`0x`" + invalid},
      {"18446744073709551616", "`18446744073709551616`" + invalid},
      {"!!str 5", "`5`" + invalid},
      {"!!float 5", "`5`" + invalid},
      {"{a: 1}", "expected string scalar at line 1 column 1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_top(c.document, read_optional_u64), c.expected) << c.document;
  }
  EXPECT_EQ(read_top("~", read_u64), "`~`" + invalid);
}

TEST(YamlReadText, TakesScalarsAsTheirTextUnlessTaggedOrNull) {
  const std::string null_error = "cannot deserialize null into string at line 1 column 1";
  const std::string tagged = "cannot deserialize tagged scalar into string at line 1 column 1";
  const Case cases[] = {
      {"6924", "'6924'"},
      {"true", "'true'"},
      {"'~'", "'~'"},
      {"\"\"", "''"},
      {"!!str ~", "'~'"},
      {"!custom x", "'x'"},
      {"!!binary aGVsbG8=", "'hello'"},
      {"~", null_error},
      {"Null", null_error},
      {"!!null x", null_error},
      {"!!int 5", tagged},
      {"!!bool true", tagged},
      {"!degrees 5", tagged},
      {"!!binary '!!!'", "invalid base64 in binary scalar at line 1 column 1"},
      {"!!binary /w==", "binary scalar is not valid UTF-8 at line 1 column 1"},
      {"[a]", "expected string scalar at line 1 column 1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_top(c.document, read_text), c.expected) << c.document;
  }
}

TEST(YamlReadOptionalText, NullsAndEmptyBlockScalarsAreAbsent) {
  const Case cases[] = {
      {"~", "absent"},
      {"", "absent"},
      {"--- |\n", "absent"},
      {"''", "''"},
      {"'~'", "'~'"},
      {"~/x", "'~/x'"},
      {"!!int 5", "cannot deserialize tagged scalar into string at line 1 column 1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_top(c.document, read_optional_text), c.expected) << c.document;
  }
}

}  // namespace
}  // namespace platform::yaml
