// Escapes the text of the input (read as json_escape_test_support.hpp says) whole and in chunks,
// and checks both against the rules of json_escape.hpp read one character at a time, which know
// UTF-8 only from the table of its well-formed sequences; and that the escaped text, in quotation
// marks, reads back as a JSON string that is the text with each invalid sequence replaced.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "kelvo_lib/src/json/json_escape.hpp"
#include "kelvo_lib/src/json/json_escape_test_support.hpp"
#include "platform/text/utf8.hpp"

namespace {

struct ByteRange {
  unsigned char low = 0;
  unsigned char high = 0;
};

// One row of the Unicode standard's table of well-formed UTF-8 byte sequences: how many bytes,
// and the range that each of them takes.
struct Form {
  std::size_t length = 0;
  std::array<ByteRange, 4> bytes;
};

constexpr ByteRange kTail{0x80, 0xBF};
constexpr Form kForms[] = {
    {1, {{{0x00, 0x7F}}}},
    {2, {{{0xC2, 0xDF}, kTail}}},
    {3, {{{0xE0, 0xE0}, {0xA0, 0xBF}, kTail}}},
    {3, {{{0xE1, 0xEC}, kTail, kTail}}},
    {3, {{{0xED, 0xED}, {0x80, 0x9F}, kTail}}},
    {3, {{{0xEE, 0xEF}, kTail, kTail}}},
    {4, {{{0xF0, 0xF0}, {0x90, 0xBF}, kTail, kTail}}},
    {4, {{{0xF1, 0xF3}, kTail, kTail, kTail}}},
    {4, {{{0xF4, 0xF4}, {0x80, 0x8F}, kTail, kTail}}},
};

// The longest start of a well-formed sequence that a text begins with (empty where its first byte
// begins none), and whether that is the whole sequence: a character. Anything short of one is an
// invalid sequence, or a character left unfinished where the text ends there.
struct Start {
  std::size_t length = 0;
  bool whole = false;
};

Start longest_start(std::string_view text) {
  Start longest;
  for (const Form& form : kForms) {
    std::size_t length = 0;
    while (length < std::min(form.length, text.size()) &&
           static_cast<unsigned char>(text[length]) >= form.bytes[length].low &&
           static_cast<unsigned char>(text[length]) <= form.bytes[length].high) {
      ++length;
    }
    if (length == form.length)
      return {length, true};
    longest.length = std::max(longest.length, length);
  }
  return longest;
}

std::string escaped_character(std::string_view character) {
  constexpr std::string_view kShortlyEscaped = "\"\\\b\f\n\r\t";
  constexpr std::string_view kShortEscapes = "\"\\bfnrt";
  const char c = character[0];
  if (const std::size_t at = kShortlyEscaped.find(c); at != std::string_view::npos)
    return {'\\', kShortEscapes[at]};
  if (static_cast<unsigned char>(c) < 0x20)
    return fmt::format("\\u{:04x}", static_cast<int>(c));
  return std::string(character);
}

std::string escaped_by_the_rules(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const Start start = longest_start(text);
    // An invalid sequence is at least one byte long.
    const std::size_t length = std::max<std::size_t>(start.length, 1);
    out += start.whole ? escaped_character(text.substr(0, length)) : "\xEF\xBF\xBD";
    text.remove_prefix(length);
  }
  return out;
}

// The character that a chunk leaves unfinished at its end, or nothing.
std::string_view unfinished_end(std::string_view chunk) {
  while (!chunk.empty()) {
    const Start start = longest_start(chunk);
    if (!start.whole && start.length == chunk.size())
      return chunk;
    chunk.remove_prefix(std::max<std::size_t>(start.length, 1));
  }
  return chunk;
}

// Each chunk but the last must take all but the character it leaves unfinished, which goes on at
// the start of the next, and append what the rules make of what it took; the last chunk, after
// what came on into it, ends the text. Together they must give the text escaped whole.
void check_chunks(const std::vector<std::string_view>& chunks, std::string_view whole) {
  std::string escaped;
  std::string carried;
  for (std::size_t i = 0; i + 1 < chunks.size(); ++i) {
    const std::string chunk = carried + std::string(chunks[i]);
    const std::size_t escaped_before = escaped.size();
    const std::size_t taken = kelvo_lib::append_json_escaped_piece(escaped, chunk);
    if (taken > chunk.size())
      std::abort();
    const std::string_view untaken = std::string_view(chunk).substr(taken);
    if (untaken != unfinished_end(chunk))
      std::abort();
    if (escaped.substr(escaped_before) != escaped_by_the_rules(chunk.substr(0, taken)))
      std::abort();
    carried = untaken;
  }
  kelvo_lib::append_json_escaped(escaped, carried + std::string(chunks.back()));
  if (escaped != whole)
    std::abort();
}

// The parser takes only valid UTF-8 and no unescaped control character.
void check_reads_back(const std::string& escaped, std::string_view text) {
  const auto read = nlohmann::json::parse('"' + escaped + '"', nullptr, false);
  if (!read.is_string() || read.get_ref<const std::string&>() != platform::utf8::to_lossy(text))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [text, chunks] = kelvo_lib::text_in_chunks(data, size);
  std::string whole;
  kelvo_lib::append_json_escaped(whole, text);
  if (whole != escaped_by_the_rules(text))
    std::abort();
  check_chunks(chunks, whole);
  check_reads_back(whole, text);
  return 0;
}
