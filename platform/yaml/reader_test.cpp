#include "platform/yaml/reader.hpp"

#include <gtest/gtest.h>

namespace platform::yaml {
namespace {

using namespace std::string_literals;

std::string short_tag(const std::string& tag) {
  const std::string core = "tag:yaml.org,2002:";
  return tag.starts_with(core) ? "!!" + tag.substr(core.size()) : tag;
}

// The document's events as words ("{ a 1 }"), or the error that ends the reading.
std::string render(std::string_view input, const ReaderOptions& options = {}) {
  auto reader = Reader::from_bytes(std::string(input), options);
  if (!reader) {
    return reader.error().to_string();
  }
  std::string out;
  while (true) {
    auto event = (*reader)->next();
    if (!event) {
      return event.error().to_string();
    }
    std::string word;
    switch (event->kind) {
      case EventKind::MappingStart:
        word = "{";
        break;
      case EventKind::MappingEnd:
        word = "}";
        break;
      case EventKind::SequenceStart:
        word = "[";
        break;
      case EventKind::SequenceEnd:
        word = "]";
        break;
      case EventKind::Scalar:
        word = event->tag.empty() ? "" : short_tag(event->tag) + " ";
        word += event->value.empty() ? "''" : event->value;
        break;
      default:
        if (auto finished = (*reader)->finish(); !finished) {
          return finished.error().to_string();
        }
        return out;
    }
    out += out.empty() ? word : " " + word;
  }
}

std::string utf16(std::string_view ascii, bool little_endian) {
  std::string out = little_endian ? "\xFF\xFE" : "\xFE\xFF";
  for (char c : ascii) {
    out += little_endian ? std::string{c, '\0'} : std::string{'\0', c};
  }
  return out;
}

std::string nested(int depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

std::string nested_words(int depth) {
  std::string words = "[";
  for (int i = 1; i < depth; ++i) {
    words += " [";
  }
  for (int i = 0; i < depth; ++i) {
    words += " ]";
  }
  return words;
}

struct Case {
  std::string input;
  std::string expected;
};

void expect_cases(const std::vector<Case>& cases, const ReaderOptions& options = {}) {
  for (const auto& c : cases) {
    EXPECT_EQ(render(c.input, options), c.expected) << "input: " << c.input;
  }
}

TEST(YamlReader, PresentsTheDocumentsNodes) {
  expect_cases({
      {"a: 1\nb: [x, 'y']\nc: {d: !!int 2}", "{ a 1 b [ x y ] c { d !!int 2 } }"},
      {"", "!!null ''"},
      {"# only a comment\n", "!!null ''"},
      {"---\n", "''"},
      {"\xEF\xBB\xBF"
       "a: 1",
       "{ a 1 }"},
      {utf16("a: [1, b]\n", true), "{ a [ 1 b ] }"},
      {utf16("a: [1, b]\n", false), "{ a [ 1 b ] }"},
      {"a: &x {b: 1}\nc: *x", "{ a { b 1 } c { b 1 } }"},
  });
}

TEST(YamlReader, RefusesBrokenDocuments) {
  expect_cases({
      {"a: [1\n",
       "did not find expected ',' or ']' at line 2 column 1, while parsing a flow sequence at "
       "line 1 column 4"},
      {"a: 1\n b: 2", "mapping values are not allowed in this context at line 2 column 3"},
      {"a: 1\n---\nb: 2",
       "multiple YAML documents detected; the input must hold a single document at line 3 "
       "column 1"},
      {"~\n---\n~",
       "multiple YAML documents detected; the input must hold a single document at line 3 "
       "column 1"},
      {"a: *nope", "unknown anchor `nope` at line 1 column 4"},
      // An anchor is known only once its node is complete.
      {"a: &x [*x]", "unknown anchor `x` at line 1 column 8"},
      {"a: \xFF", "invalid UTF-8 at line 1 column 4"},
      {"\xFF\xFE"
       "a\0b"s,
       "invalid UTF-16: odd number of bytes"},
      {"\xFF\xFE"
       "a\0\x00\xDC"s,
       "invalid UTF-16: unpaired surrogate at byte offset 4"},
      {"\xFE\xFF\xD8\x00\x00"
       "a"s,
       "invalid UTF-16: unpaired surrogate at byte offset 2"},
  });
}

TEST(YamlReader, RefusesRepeatedKeysByTextAndTag) {
  expect_cases({
      {"a: 1\na: 2", "repeated mapping key `a` at line 2 column 1"},
      {"a: 1\n'a': 2", "repeated mapping key `a` at line 2 column 1"},
      {"a: 1\n!!str a: 2", "repeated mapping key `a` at line 2 column 1"},
      {"x: {a: 1, b: {c: 1, c: 2}}", "repeated mapping key `c` at line 1 column 21"},
      {"? [a]\n: 1\n? [a]\n: 2", "repeated mapping key at line 3 column 3"},
      // A different tag makes a different key.
      {"5: 1\n!!int 5: 2", "{ 5 1 !!int 5 2 }"},
      {"a: 1\n!x a: 2", "{ a 1 !x a 2 }"},
  });
}

TEST(YamlReader, AppliesMergeKeysAfterTheOwnEntries) {
  const std::string base = "b: &b {x: 1, y: 2}\nc: &c {y: 3, z: 4}\n";
  expect_cases({
      {base + "m: {<<: *b, x: 9}", "{ b { x 1 y 2 } c { y 3 z 4 } m { x 9 y 2 } }"},
      {base + "m: {x: 9, <<: *b}", "{ b { x 1 y 2 } c { y 3 z 4 } m { x 9 y 2 } }"},
      {base + "m: {<<: [*b, *c]}", "{ b { x 1 y 2 } c { y 3 z 4 } m { x 1 y 2 z 4 } }"},
      {"m: {<<: ~, a: 1}", "{ m { a 1 } }"},
      {"m: {<<: {a: 1}, a: 2}", "{ m { a 2 } }"},
      {"m: {'<<': {a: 1}}", "{ m { << { a 1 } } }"},
      // A merged mapping's own merges are applied first.
      {"a: &a {x: 1}\nb: &b {<<: *a, y: 2}\nm: {<<: *b}",
       "{ a { x 1 } b { y 2 x 1 } m { y 2 x 1 } }"},
      {"m: {<<: 5}", "YAML merge value must be mapping or sequence of mappings at line 1 column 9"},
      {"m: {<<: [{a: 1}, 5]}",
       "YAML merge value must be mapping or sequence of mappings at line 1 column 18"},
  });
}

TEST(YamlReader, NestingIsLimitedWhereverItHappens) {
  expect_cases({
      {nested(64), nested_words(64)},
      {nested(65),
       "budget breached: nesting depth reached 65, the limit is 64 at line 1 column 65"},
      {"a: 1\nskipped: " + nested(64),
       "budget breached: nesting depth reached 65, the limit is 64 at line 2 column 73"},
  });
}

TEST(YamlReader, EnforcesEveryBudget) {
  struct BudgetCase {
    std::uint64_t ReaderOptions::*limit;
    std::uint64_t value;
    std::string input;
    std::string expected;
  };
  const BudgetCase cases[] = {
      {&ReaderOptions::max_input_bytes, 4, "a: 12",
       "budget breached: input size exceeds the limit of 4 bytes"},
      {&ReaderOptions::max_events, 5, "[a, b]",
       "budget breached: events reached 6, the limit is 5 at line 1 column 6"},
      {&ReaderOptions::max_nodes, 2, "[a, b]",
       "budget breached: nodes reached 3, the limit is 2 at line 1 column 5"},
      {&ReaderOptions::max_scalar_bytes, 3, "[ab, cd]",
       "budget breached: scalar bytes reached 4, the limit is 3 at line 1 column 6"},
      {&ReaderOptions::max_comment_bytes, 5, "# 1\na: 1 # 234\n",
       "budget breached: comment bytes reached 8, the limit is 5 at line 3 column 1"},
      {&ReaderOptions::max_anchors, 1, "[&a 1, &b 2]",
       "budget breached: anchors reached 2, the limit is 1 at line 1 column 8"},
      {&ReaderOptions::max_aliases, 1, "[&a 1, *a, *a]",
       "budget breached: aliases reached 2, the limit is 1 at line 1 column 12"},
      {&ReaderOptions::max_merge_keys, 1, "[{<<: {a: 1}}, {<<: {a: 1}}]",
       "budget breached: merge keys reached 2, the limit is 1 at line 1 column 17"},
      {&ReaderOptions::max_replayed_events, 5, "a: &a [1, 2]\nb: [*a, *a]",
       "budget breached: replayed events reached 6, the limit is 5 at line 1 column 8"},
      {&ReaderOptions::max_alias_nesting, 1, "a: &a [1]\nb: &b [*a]\nc: &c [*b]\nd: *c",
       "budget breached: alias nesting reached 2, the limit is 1 at line 2 column 8"},
  };
  for (const auto& c : cases) {
    ReaderOptions options;
    options.*c.limit = c.value;
    EXPECT_EQ(render(c.input, options), c.expected) << c.input;
    // The same document passes with the default limits.
    EXPECT_EQ(render(c.input).find("budget"), std::string::npos) << c.input;
  }
}

// The parser builds a whole scalar before handing it over; the budget must stop it long before
// a value far beyond the limit is built.
TEST(YamlReader, RefusesAnOversizedScalarWhileReadingIt) {
  ReaderOptions options;
  options.max_scalar_bytes = 1000;
  const std::string huge(1 << 20, 'x');
  const std::string documents[] = {
      "a: " + huge,
      "a: \"" + huge + "\"",
      "a: '" + huge + "'",
      "a: |\n  " + huge + "\n",
      "- >\n  " + huge + "\n",
      huge + ": 1",
      "a: [b, " + huge + "]",
  };
  const std::string prefix = "budget breached: scalar bytes reached ";
  for (const auto& document : documents) {
    const std::string error = render(document, options);
    ASSERT_TRUE(error.starts_with(prefix)) << document.substr(0, 10) << ": " << error;
    const auto reached = std::stoull(error.substr(prefix.size()));
    EXPECT_GT(reached, 1000u) << document.substr(0, 10);
    EXPECT_LT(reached, 64u * 1024) << document.substr(0, 10);
  }
}

// What the parser reads but turns into no scalar text, or into less, does not count while it
// reads: blanks, comments, quotes and escapes.
TEST(YamlReader, ScalarBudgetWhileReadingCountsOnlyScalarText) {
  ReaderOptions options;
  options.max_scalar_bytes = 20000;
  std::string escapes;
  for (int i = 0; i < 10000; ++i) {
    escapes += "\\x41";
  }
  const std::string document = "# " + std::string(200000, 'c') + "\n" +  //
                               "a: \"" + escapes + "\"\n" +              //
                               "b: [" + std::string(200000, ' ') + "x]\n" + "c: '" +
                               std::string(10000, '\'') + "'\n" + "d: |\n" +
                               std::string(100000, ' ') + "y\n";
  const std::string events = render(document, options);
  EXPECT_EQ(events.find("budget"), std::string::npos) << events.substr(0, 200);
  EXPECT_TRUE(events.starts_with("{ a AAAA")) << events.substr(0, 200);
}

TEST(YamlReader, RefusesManyAliasesPerAnchor) {
  auto aliases = [](int anchors, int count) {
    std::string doc = "a: [";
    for (int i = 0; i < anchors; ++i) {
      doc += "&a" + std::to_string(i) + " x, ";
    }
    doc += "]\nb: [";
    for (int i = 0; i < count; ++i) {
      doc += "*a" + std::to_string(i % anchors) + ", ";
    }
    return doc + "]";
  };
  EXPECT_EQ(render(aliases(1, 100)),
            "budget breached: alias-to-anchor ratio reached 100 aliases for 1 anchors, the limit "
            "is 10 per anchor");
  EXPECT_EQ(render(aliases(1, 99)).find("budget"), std::string::npos);
  EXPECT_EQ(render(aliases(10, 100)).find("budget"), std::string::npos);
}

}  // namespace
}  // namespace platform::yaml
