#include "platform/toml/reader.hpp"

#include <fmt/format.h>
#include <string>

#include <gtest/gtest.h>

namespace platform::toml {
namespace {

std::string canonical(const Value& value);

std::string canonical(const Table& table) {
  std::string out = "{";
  for (const auto& [key, value] : table.entries) {
    if (out.size() > 1)
      out += ",";
    out += key + "=" + canonical(value);
  }
  return out + "}";
}

std::string canonical(const DateTime& dt) {
  std::string out;
  if (dt.date)
    out += fmt::format("{:04}-{:02}-{:02}", dt.date->year, dt.date->month, dt.date->day);
  if (dt.date && dt.time)
    out += "T";
  if (dt.time) {
    out += fmt::format("{:02}:{:02}:{:02}.{:09}", dt.time->hour, dt.time->minute, dt.time->second,
                       dt.time->nanosecond);
  }
  if (dt.offset_minutes)
    out += fmt::format("{:+}m", *dt.offset_minutes);
  return out;
}

// A compact text of the value tree that shows each value's type.
std::string canonical(const Value& value) {
  return std::visit(
      [](const auto& data) -> std::string {
        using T = std::decay_t<decltype(data)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return "s'" + data + "'";
        } else if constexpr (std::is_same_v<T, Int128>) {
          return fmt::format("i{}", data);
        } else if constexpr (std::is_same_v<T, double>) {
          return fmt::format("f{}", data);
        } else if constexpr (std::is_same_v<T, bool>) {
          return data ? "true" : "false";
        } else if constexpr (std::is_same_v<T, DateTime>) {
          return "d" + canonical(data);
        } else if constexpr (std::is_same_v<T, Array>) {
          std::string out = "[";
          for (const auto& item : data.items)
            out += (out.size() > 1 ? "," : "") + canonical(item);
          return out + "]";
        } else {
          return canonical(data);
        }
      },
      value.data);
}

struct ValidCase {
  std::string document;
  std::string tree;
};

TEST(TomlReader, ReadsValidDocuments) {
  const ValidCase cases[] = {
      {"", "{}"},
      {"# only a comment\n\n  \t\n", "{}"},
      {"a = 1\r\nb = 'x' # trailing\n", "{a=i1,b=s'x'}"},
      // keys: bare, quoted, empty quoted, dotted with spaces around the dots
      {"bare_key-1 = 1\n\"quoted key\" = 2\n'lit' = 3\n\"\" = 4\n",
       "{=i4,bare_key-1=i1,lit=i3,quoted key=i2}"},
      {"a . b.\"c.d\" = true\na.e = false\n", "{a={b={c.d=true},e=false}}"},
      {"1234 = 5\n", "{1234=i5}"},
      // strings
      {R"(s = "tab\there \"q\" \\ \u00e9 \U0001F600 \x41 \e")",
       "{s=s'tab\there \"q\" \\ \u00e9 \U0001F600 A \x1b'}"},
      {"s = 'C:\\Users\\me'", "{s=s'C:\\Users\\me'}"},
      {"s = \"\"\"\nline 1\n  line 2\"\"\"", "{s=s'line 1\n  line 2'}"},
      {"s = \"\"\"a \\\n    \n   b\"\"\"", "{s=s'a b'}"},
      {"s = \"\"\"q\"\"\"\"\"", "{s=s'q\"\"'}"},
      {"s = '''\nno \\escape\n'''", "{s=s'no \\escape\n'}"},
      {"s = ''''x'''''", "{s=s''x'''}"},
      // integers in four bases, signs, underscores, and the 128-bit range
      {"a = +17\nb = -0\nc = 1_000\nd = 0xdead_BEEF\ne = 0o755\nf = 0b1101",
       "{a=i17,b=i0,c=i1000,d=i3735928559,e=i493,f=i13}"},
      {"id = 18446744073709551615", "{id=i18446744073709551615}"},
      {"n = -170141183460469231731687303715884105728",
       "{n=i-170141183460469231731687303715884105728}"},
      // floats
      {"a = 3.14\nb = -0.01\nc = 5e+22\nd = 1E06\ne = 6.626e-34\nf = 224_617.445_991",
       "{a=f3.14,b=f-0.01,c=f5e+22,d=f1000000,e=f6.626e-34,f=f224617.445991}"},
      {"a = inf\nb = -inf\nc = 1e-400", "{a=finf,b=f-inf,c=f0}"},
      // date-times, with optional seconds
      {"a = 1979-05-27T07:32:00Z\nb = 1979-05-27 00:32:00.999999-07:00\nc = 1979-05-27T07:32\n"
       "d = 1979-05-27\ne = 07:32\nf = 00:32:00.5",
       "{a=d1979-05-27T07:32:00.000000000+0m,b=d1979-05-27T00:32:00.999999000-420m,"
       "c=d1979-05-27T07:32:00.000000000,d=d1979-05-27,e=d07:32:00.000000000,"
       "f=d00:32:00.500000000}"},
      {"a = 2024-02-29", "{a=d2024-02-29}"},
      // arrays, multi-line with comments and a trailing comma, mixed types
      {"a = [ 1, 'two', [3], {x = 4}, ]\nb = [\n  1, # one\n  2\n]\nc = []",
       "{a=[i1,s'two',[i3],{x=i4}],b=[i1,i2],c=[]}"},
      // inline tables across lines with comments and a trailing comma
      {"t = { a = 1, b.c = 2 }\nu = {\n  x = 1, # c\n  y = 2,\n}\nv = {}",
       "{t={a=i1,b={c=i2}},u={x=i1,y=i2},v={}}"},
      // tables, implicit parents, arrays of tables, sub-tables of dotted tables
      {"[a.b.c]\nx = 1\n[a]\ny = 2\n[[p]]\nn = 1\n[[p]]\nn = 2\n[p.q]\nm = 3",
       "{a={b={c={x=i1}},y=i2},p=[{n=i1},{n=i2,q={m=i3}}]}"},
      {"[fruit]\napple.color = 'red'\n[fruit.apple.texture]\nsmooth = true",
       "{fruit={apple={color=s'red',texture={smooth=true}}}}"},
      {"[ a . 'b' ]\n[\"c\"]", "{a={b={}},c={}}"},
  };
  for (const auto& [document, tree] : cases) {
    const auto result = read_document(document);
    ASSERT_TRUE(result.has_value()) << document << "\n" << render_error(document, result.error());
    EXPECT_EQ(canonical(*result), tree) << document;
  }
}

struct InvalidCase {
  std::string document;
  std::string first_line;
  std::string message;
};

TEST(TomlReader, RefusesInvalidDocumentsAtTheirPosition) {
  const InvalidCase cases[] = {
      {"a = 1\na = 2", "line 2, column 1", "duplicate key `a`"},
      {"[t]\n[t]", "line 2, column 2", "duplicate key `t`"},
      {"a.b = 1\n[a]", "line 2, column 2", "duplicate key `a`"},
      {"[fruit]\napple.color = 'red'\n[fruit.apple]", "line 3, column 2", "duplicate key `apple`"},
      {"[a.b.c]\nz = 9\n[a]\nb.c.t = 1", "line 4, column 1", "duplicate key `b`"},
      {"t = {a = 1}\nt.b = 2", "line 2, column 1", "duplicate key `t`"},
      {"t = {a = 1}\n[t.b]", "line 2, column 2", "cannot extend `t`: it is not a table"},
      {"a = [1]\n[[a]]", "line 2, column 3", "duplicate key `a`"},
      {"[[a]]\n[a]", "line 2, column 2", "duplicate key `a`"},
      {"x = {a = 1, a = 2}", "line 1, column 13", "duplicate key `a`"},
      {"a = ", "line 1, column 5", "invalid value"},
      {"a = 1 b = 2", "line 1, column 7", "expected newline, `#`"},
      {"a b = 1", "line 1, column 3", "expected `.`, `=`"},
      {"= 1", "line 1, column 1", "invalid key"},
      {"[a", "line 1, column 3", "expected `]`"},
      {"[[a]", "line 1, column 4", "expected `]]`"},
      {"a = [1 2]", "line 1, column 8", "expected `,`, `]`"},
      {"a = {b = 1 c = 2}", "line 1, column 12", "expected `,`, `}`"},
      {"a = [,]", "line 1, column 6", "invalid value"},
      {"a = {,}", "line 1, column 6", "invalid key"},
      {"a = \"open", "line 1, column 5", "unterminated string"},
      {"a = \"\"\"open", "line 1, column 5", "unterminated string"},
      {"a = 'x\ny'", "line 1, column 5", "unterminated string"},
      {"a = \"\\q\"", "line 1, column 6", "invalid escape sequence"},
      {"a = \"\\uD800\"", "line 1, column 6", "invalid escape: not a Unicode scalar value"},
      {"a = \"\\x4\"", "line 1, column 6", "invalid escape: expected 2 hexadecimal digits"},
      {"a = \"\x01\"", "line 1, column 6", "control character in string"},
      {"a = \"\"\"x\"\"\"\"\"\"", "line 1, column 9", "too many quotes at the end of a string"},
      {"\"\"\"k\"\"\" = 1", "line 1, column 1", "multi-line strings are not allowed here"},
      {"a = 1 # \x7f", "line 1, column 9", "control character in comment"},
      {"a = 1\rb = 2", "line 1, column 6", "expected newline, `#`"},
      {"a = 01", "line 1, column 5", "leading zeros are not allowed"},
      {"a = 1__0", "line 1, column 5", "invalid number"},
      {"a = _1", "line 1, column 5", "invalid number"},
      {"a = 0xg", "line 1, column 5", "invalid number"},
      {"a = 1.", "line 1, column 5", "invalid float"},
      {"a = .5", "line 1, column 5", "invalid float"},
      {"a = 1e", "line 1, column 5", "invalid float"},
      {"a = TRUE", "line 1, column 5", "invalid float"},
      {"a = 1361129467683753853853498429727072845824", "line 1, column 5",
       "integer number overflowed"},
      {"a = 0x80000000000000000000000000000000", "line 1, column 5", "integer number overflowed"},
      {"a = 1e400", "line 1, column 5", "floating-point number overflowed"},
      {"a = 2023-02-29", "line 1, column 5", "date-time field out of range"},
      {"a = 1979-05-27T24:00:00", "line 1, column 5", "date-time field out of range"},
      {"a = 1979-05-27T07:32.5", "line 1, column 5", "invalid date-time"},
      {"a = 07:32:00Z", "line 1, column 5", "invalid date-time"},
      {"a = 1979-05-27X07:32", "line 1, column 5", "invalid date-time"},
      {"\xc3\xa9 = 1", "line 1, column 1", "invalid key"},
      {"a = '\xff'", "line 1, column 6", "invalid UTF-8"},
      {"a = " + std::string(200, '['), "line 1, column 133", "nesting too deep"},
  };
  for (const auto& [document, first_line, message] : cases) {
    const auto result = read_document(document);
    ASSERT_FALSE(result.has_value()) << document;
    const std::string rendered = render_error(document, result.error());
    EXPECT_TRUE(rendered.starts_with("TOML parse error at " + first_line + "\n"))
        << document << "\n"
        << rendered;
    EXPECT_EQ(result.error().message, message) << document;
  }
}

// "a.a.a" for three parts.
std::string dotted(std::size_t parts) {
  std::string key = "a";
  for (std::size_t i = 1; i < parts; ++i)
    key += ".a";
  return key;
}

// Tables opened by dotted keys and headers, arrays of tables and the tables in them count
// against the same depth as brackets do, however long the key.
TEST(TomlReader, RefusesDottedKeysThatNestTooDeep) {
  const struct {
    std::string document;
    std::string first_line;  // empty when the document is accepted
  } cases[] = {
      {dotted(129) + " = 1", ""},
      {dotted(130) + " = 1", "line 1, column 257"},
      {dotted(200'000) + " = 1", "line 1, column 257"},
      {"[" + dotted(128) + "]", ""},
      {"[" + dotted(129) + "]", "line 1, column 258"},
      {"[" + dotted(200'000) + "]", "line 1, column 258"},
      {"t = {" + dotted(128) + " = 1}", ""},
      {"t = {" + dotted(129) + " = 1}", "line 1, column 260"},
      {"t = {" + dotted(200'000) + " = 1}", "line 1, column 260"},
      // a header's depth carries over to the keys below it
      {"[" + dotted(100) + "]\n" + dotted(29) + " = 1", ""},
      {"[" + dotted(100) + "]\n" + dotted(30) + " = 1", "line 2, column 57"},
      {"[" + dotted(100) + "]\n" + dotted(28) + " = {}", ""},
      {"[" + dotted(100) + "]\n" + dotted(29) + " = []", "line 2, column 61"},
      // an array of tables is one level and each of its tables another
      {"[[" + dotted(127) + "]]", ""},
      {"[[" + dotted(128) + "]]", "line 1, column 257"},
      {"[[a]]\n[" + dotted(127) + "]", ""},
      {"[[a]]\n[" + dotted(128) + "]", "line 2, column 256"},
  };
  for (const auto& [document, first_line] : cases) {
    const auto result = read_document(document);
    const std::string summary =
        document.substr(0, 40) + "... (" + std::to_string(document.size()) + " bytes)";
    if (first_line.empty()) {
      EXPECT_TRUE(result.has_value()) << summary << "\n"
                                      << render_error(document, result.error()).substr(0, 200);
      continue;
    }
    ASSERT_FALSE(result.has_value()) << summary;
    EXPECT_EQ(result.error().message, "nesting too deep") << summary;
    EXPECT_TRUE(render_error(document, result.error())
                    .starts_with("TOML parse error at " + first_line + "\n"))
        << summary << "\n"
        << render_error(document, result.error()).substr(0, 200);
  }
}

TEST(TomlReader, SkipsOneLeadingByteOrderMark) {
  const std::string bom = "\xEF\xBB\xBF";
  const auto read = read_document(bom + "a = 1\n[t]\nb = 'x'");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(canonical(*read), "{a=i1,t={b=s'x'}}");
  EXPECT_TRUE(read_document(bom).has_value());

  // Positions count from the first character after the mark.
  const InvalidCase cases[] = {
      {bom + "a = 1 b = 2", "line 1, column 7", "expected newline, `#`"},
      {bom + bom + "a = 1", "line 1, column 1", "invalid key"},
      {"a = 1\n" + bom + "b = 2", "line 2, column 1", "invalid key"},
  };
  for (const auto& [document, first_line, message] : cases) {
    const auto result = read_document(document);
    ASSERT_FALSE(result.has_value()) << document;
    EXPECT_TRUE(render_error(document, result.error())
                    .starts_with("TOML parse error at " + first_line + "\n"))
        << document << "\n"
        << render_error(document, result.error());
    EXPECT_EQ(result.error().message, message) << document;
  }
  const std::string document = bom + "a = 'x' 'y'";
  EXPECT_EQ(render_error(document, read_document(document).error()),
            "TOML parse error at line 1, column 9\n"
            "  |\n"
            "1 | a = 'x' 'y'\n"
            "  |         ^\n"
            "expected newline, `#`\n");
}

TEST(TomlReader, RendersTheOffendingLineWithAMarker) {
  const std::string document = "[9]\nid = 9\npriority = 'high'\n";
  const ParseError error{"invalid type", Span{22, 28}};
  EXPECT_EQ(render_error(document, error),
            "TOML parse error at line 3, column 12\n"
            "  |\n"
            "3 | priority = 'high'\n"
            "  |            ^^^^^^\n"
            "invalid type\n");
}

}  // namespace
}  // namespace platform::toml
