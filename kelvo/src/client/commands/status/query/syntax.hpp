#pragma once

// The hand-written parser of the status query grammar. It produces a tree of pairs (matched
// rules with their spans) and, on failure, the furthest position reached with the rules that
// were expected there.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "kelvo/src/client/commands/status/query/rule.hpp"
#include "platform/base/expected.hpp"

namespace kelvo {

// One matched rule: its span in the query text (byte offsets), that slice of the text, and the
// pairs matched inside it in text order.
struct Pair {
  Rule rule = Rule::EOI;
  std::size_t start = 0;
  std::size_t end = 0;
  std::string_view text;
  std::vector<Pair> inner;
};

struct QuerySyntaxError {
  std::size_t position = 0;
  // In the order of their rule values, each once.
  std::vector<Rule> expected;
};

// Matches the rule `query` against the whole of `text`; the pairs refer to `text`.
platform::Expected<std::vector<Pair>, QuerySyntaxError> parse_query_rule(std::string_view text);

// " --> line:column", the query line with a marker under the position, and "= expected ...".
std::string render_syntax_error(std::string_view text, const QuerySyntaxError& error);

}  // namespace kelvo
