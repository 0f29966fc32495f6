/*
 * Checks that write_string picks the expected form for texts built to rule out each earlier form.
 * Each result, placed in a one-line document, must read back through read_document to the same
 * text. It also checks the layout of write_tables, including key order and the empty map.
 */
#include "platform/toml/writer.hpp"

#include "platform/toml/reader.hpp"

#include <gtest/gtest.h>

namespace platform::toml {
namespace {

struct StringCase {
  std::string text;
  std::string written;
};

TEST(TomlWriter, ChoosesTheFirstStringFormThatFitsAndReadsBack) {
  // The cases move through the forms in order: basic, literal, multi-line basic, multi-line
  // literal, then escaped basic and escaped multi-line.
  const StringCase cases[] = {
      {"echo hi", "\"echo hi\""},
      {"", "\"\""},
      {"tab\there", "\"tab\there\""},
      {"C:\\Users\\me", "'C:\\Users\\me'"},
      {"say \"hi\"", "'say \"hi\"'"},
      {"it's \"x\"", "\"\"\"it's \"x\"\"\"\""},
      {"a\nb", "\"\"\"\na\nb\"\"\""},
      {"\nends with quotes\"\"", "\"\"\"\n\nends with quotes\"\"\"\"\""},
      {"/tmp/it's\\dir", "'''/tmp/it's\\dir'''"},
      {"echo a\\\nb", "'''\necho a\\\nb'''"},
      {"'''\"\"\"\\", "\"'''\\\"\\\"\\\"\\\\\""},
      {"'''\\\n\"\"\"", "\"\"\"\n'''\\\\\n\\\"\\\"\\\"\"\"\""},
      {"bell\x07 cr\r del\x7f", "\"bell\\u0007 cr\\r del\\u007F\""},
  };
  for (const auto& [text, written] : cases) {
    EXPECT_EQ(write_string(text), written) << text;
    // Reading the text back proves the chosen form is both valid and lossless.
    const std::string document = "v = " + write_string(text) + "\n";
    const auto read = read_document(document);
    ASSERT_TRUE(read.has_value()) << document << render_error(document, read.error());
    EXPECT_EQ(std::get<std::string>(read->entries.at("v").data), text) << document;
  }
}

TEST(TomlWriter, LaysOutTablesInKeyOrderWithEmptyLinesBetween) {
  // The keys sort byte by byte, so "10" comes before "9". 18446744073709551615 lies beyond a
  // signed 64-bit integer but fits Int128.
  const std::map<std::string, TableLines> tables = {
      {"9", {{"id", Int128{9}}, {"command", std::string("ls")}}},
      {"10", {{"id", Int128{18446744073709551615ULL}}, {"priority", Int128{-1}}}},
      {"a b", {{"key with space", std::string("x")}}},
  };
  EXPECT_EQ(write_tables(tables),
            "[10]\nid = 18446744073709551615\npriority = -1\n\n"
            "[9]\nid = 9\ncommand = \"ls\"\n\n"
            "[\"a b\"]\n\"key with space\" = \"x\"\n");
  // An empty map gives no bytes, not even a line feed.
  EXPECT_EQ(write_tables({}), "");
}

}  // namespace
}  // namespace platform::toml
