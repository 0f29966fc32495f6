#include "platform/yaml/input.hpp"

#include <fmt/format.h>

#include "platform/text/utf8.hpp"

namespace platform::yaml {
namespace {

constexpr std::size_t kReadChunk = 8192;

Expected<std::string, Error> utf16_to_utf8(std::string_view bytes, bool little_endian) {
  if (bytes.size() % 2 != 0) {
    return Unexpected{Error{"invalid UTF-16: odd number of bytes", std::nullopt, {}}};
  }
  auto unit_at = [&](std::size_t i) -> char32_t {
    auto first = static_cast<unsigned char>(bytes[i]);
    auto second = static_cast<unsigned char>(bytes[i + 1]);
    return little_endian ? (second << 8 | first) : (first << 8 | second);
  };
  auto unpaired = [](std::size_t offset) {
    return Unexpected{
        Error{fmt::format("invalid UTF-16: unpaired surrogate at byte offset {}", offset + 2),
              std::nullopt,
              {}}};
  };
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    char32_t unit = unit_at(i);
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      return unpaired(i);
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      char32_t low = i + 2 < bytes.size() ? unit_at(i + 2) : 0;
      if (low < 0xDC00 || low > 0xDFFF) {
        return unpaired(i);
      }
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    utf8::append(out, unit);
  }
  return out;
}

}  // namespace

Expected<std::string, Error> load_input(const ByteSource& source, std::uint64_t max_bytes) {
  std::string bytes;
  char chunk[kReadChunk];
  while (true) {
    auto got = source(chunk);
    if (!got) {
      return Unexpected{Error{"I/O error: " + got.error().message(), std::nullopt, {}}};
    }
    if (*got == 0) {
      return bytes;
    }
    if (bytes.size() + *got > max_bytes) {
      return Unexpected{
          Error{fmt::format("budget breached: input size exceeds the limit of {} bytes", max_bytes),
                std::nullopt,
                {}}};
    }
    bytes.append(chunk, *got);
  }
}

Expected<std::string, Error> decode_to_utf8(std::string bytes) {
  std::string text;
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    auto decoded = utf16_to_utf8(std::string_view(bytes).substr(2), bytes[0] == '\xFF');
    if (!decoded) {
      return decoded;
    }
    text = std::move(decoded).value();
  } else {
    // UTF-8 stays where it is: the input may be as large as the size limit allows.
    if (bytes.starts_with(utf8::kByteOrderMark)) {
      bytes.erase(0, utf8::kByteOrderMark.size());
    }
    text = std::move(bytes);
  }
  if (auto invalid = utf8::validate(text)) {
    return Unexpected{error_at("invalid UTF-8", position_of_offset(text, invalid->valid_up_to))};
  }
  return text;
}

Position position_of_offset(std::string_view utf8, std::size_t offset) {
  Position position;
  std::size_t i = 0;
  while (i < offset && i < utf8.size()) {
    if (utf8[i] == '\n') {
      ++position.line;
      position.column = 1;
      ++i;
      continue;
    }
    auto decoded = utf8::decode_one(utf8.substr(i));
    ++position.column;
    i += decoded.length;
  }
  return position;
}

}  // namespace platform::yaml
