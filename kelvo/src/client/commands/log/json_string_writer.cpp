#include "client/commands/log/json_string_writer.hpp"

#include "platform/os/utf8.hpp"

namespace kelvo {
namespace {

// The sink gets the escaped text once this much has gathered.
constexpr std::size_t kHandOverSize = 64 * 1024;

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The escape of an ASCII character, or nothing for one that stands as it is.
std::string_view short_escape(char c) {
  switch (c) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\b':
      return "\\b";
    case '\f':
      return "\\f";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      return {};
  }
}

// A control character without a short escape is written as \u00xx, in lower case.
void append_escape(std::string& out, char c) {
  if (const std::string_view escape = short_escape(c); !escape.empty()) {
    out.append(escape);
    return;
  }
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  const auto code = static_cast<unsigned char>(c);
  out.append("\\u00");
  out.push_back(kHexDigits[code >> 4]);
  out.push_back(kHexDigits[code & 0xF]);
}

bool stands_as_is(unsigned char c) {
  return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

}  // namespace

void JsonStringWriter::write(std::string_view piece) {
  // A character split between two pieces is rare: only then are the pieces joined.
  std::string joined;
  if (!unfinished_.empty()) {
    joined = std::move(unfinished_) + std::string(piece);
    unfinished_.clear();
    piece = joined;
  }
  const std::size_t taken = escape(piece, false);
  unfinished_.assign(piece.substr(taken));
  if (escaped_.size() >= kHandOverSize)
    hand_over();
}

void JsonStringWriter::finish() {
  escape(unfinished_, true);
  unfinished_.clear();
  hand_over();
}

std::size_t JsonStringWriter::escape(std::string_view text, bool last) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t run = at;
    while (run < text.size() && stands_as_is(static_cast<unsigned char>(text[run])))
      ++run;
    escaped_.append(text.substr(at, run - at));
    at = run;
    if (at == text.size())
      break;
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) {
      append_escape(escaped_, text[at]);
      ++at;
      continue;
    }
    const platform::utf8::Decoded decoded = platform::utf8::decode_one(text.substr(at));
    if (!decoded.code_point && !last && at + decoded.length == text.size())
      return at;
    escaped_.append(decoded.code_point ? text.substr(at, decoded.length) : kReplacementCharacter);
    at += decoded.length;
  }
  return at;
}

void JsonStringWriter::hand_over() {
  if (escaped_.empty())
    return;
  sink_(escaped_);
  escaped_.clear();
}

}  // namespace kelvo
