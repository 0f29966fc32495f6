#include "platform/text/utf8.hpp"

namespace platform::utf8 {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Valid range of the second byte after a given lead byte (RFC 3629 table).
std::pair<unsigned char, unsigned char> second_byte_range(unsigned char lead) {
  switch (lead) {
    case 0xE0:
      return {0xA0, 0xBF};
    case 0xED:
      return {0x80, 0x9F};
    case 0xF0:
      return {0x90, 0xBF};
    case 0xF4:
      return {0x80, 0x8F};
    default:
      return {0x80, 0xBF};
  }
}

bool is_continuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::size_t sequence_length(unsigned char lead) {
  if (lead < 0x80)
    return 1;
  if (lead >= 0xC2 && lead <= 0xDF)
    return 2;
  if (lead >= 0xE0 && lead <= 0xEF)
    return 3;
  if (lead >= 0xF0 && lead <= 0xF4)
    return 4;
  return 0;
}

}  // namespace

Decoded decode_one(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const std::size_t length = sequence_length(lead);
  if (length == 1)
    return {lead, 1};
  if (length == 0)
    return {std::nullopt, 1};

  char32_t code_point = lead & (0xFF >> (length + 1));
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size())
      return {std::nullopt, i};
    const auto byte = static_cast<unsigned char>(bytes[i]);
    const auto [low, high] =
        i == 1 ? second_byte_range(lead) : std::pair<unsigned char, unsigned char>{0x80, 0xBF};
    if (byte < low || byte > high)
      return {std::nullopt, i};
    code_point = (code_point << 6) | (byte & 0x3F);
  }
  return {code_point, length};
}

std::optional<Utf8Error> validate(std::string_view bytes) {
  std::size_t pos = ascii_prefix_length(bytes);
  while (pos < bytes.size()) {
    const Decoded decoded = decode_one(bytes.substr(pos));
    if (!decoded.code_point) {
      const bool truncated = pos + decoded.length == bytes.size() &&
                             sequence_length(static_cast<unsigned char>(bytes[pos])) > 1;
      return Utf8Error{pos, truncated ? std::nullopt : std::optional<std::size_t>(decoded.length)};
    }
    pos += decoded.length;
    pos += ascii_prefix_length(bytes.substr(pos));
  }
  return std::nullopt;
}

void ForwardsCheck::append(std::string_view chunk) {
  if (invalid_)
    return;
  // A character split between two chunks is rare: only then are the chunks joined.
  std::string joined;
  if (!unfinished_.empty()) {
    joined = std::move(unfinished_) + std::string(chunk);
    unfinished_.clear();
    chunk = joined;
  }
  const auto error = validate(chunk);
  if (!error)
    return;
  if (error->error_len)
    invalid_ = true;
  else
    unfinished_.assign(chunk.substr(error->valid_up_to));
}

void BackwardsCheck::prepend(std::string_view piece) {
  // A character has at most three continuation bytes.
  constexpr std::size_t kMaxContinuation = 3;
  if (invalid_)
    return;
  std::size_t opening = 0;
  while (opening < piece.size() && is_continuation(piece[opening]))
    ++opening;
  if (opening == piece.size()) {
    invalid_ = continuation_.size() + opening > kMaxContinuation;
    if (!invalid_)
      continuation_.insert(0, piece);
    return;
  }
  // The rest of the piece begins with a character and must end where the continuation completes
  // its last one.
  const std::string_view whole = piece.substr(opening);
  const auto error = validate(whole);
  if (!error) {
    invalid_ = !continuation_.empty();
  } else if (error->error_len) {
    invalid_ = true;
  } else {
    const std::string last = std::string(whole.substr(error->valid_up_to)) + continuation_;
    invalid_ = validate(last).has_value();
  }
  invalid_ = invalid_ || opening > kMaxContinuation;
  continuation_.assign(piece.substr(0, invalid_ ? 0 : opening));
}

std::string to_lossy(std::string_view bytes) {
  if (is_valid(bytes))
    return std::string(bytes);
  std::string out;
  out.reserve(bytes.size());
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const Decoded decoded = decode_one(bytes.substr(pos));
    if (decoded.code_point) {
      out.append(bytes.substr(pos, decoded.length));
    } else {
      out.append(kReplacement);
    }
    pos += decoded.length;
  }
  return out;
}

void append(std::string& out, char32_t code_point) {
  if (code_point < 0x80) {
    out.push_back(static_cast<char>(code_point));
  } else if (code_point < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else if (code_point < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  }
}

}  // namespace platform::utf8
