#include "platform/os/utf16.hpp"

#include <fmt/format.h>

#include "platform/debug/formatter.hpp"
#include "platform/text/utf8.hpp"

namespace platform::utf16 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool is_high_surrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool is_low_surrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Walks the units, calling `on_char` with each code point and `on_unpaired` with each surrogate
// that has no partner.
template <typename OnChar, typename OnUnpaired>
void for_each_code_point(std::u16string_view units, OnChar on_char, OnUnpaired on_unpaired) {
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (is_high_surrogate(unit) && i + 1 < units.size() && is_low_surrogate(units[i + 1])) {
      on_char(0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{units[i + 1]} - 0xDC00));
      ++i;
    } else if (is_high_surrogate(unit) || is_low_surrogate(unit)) {
      on_unpaired(unit);
    } else {
      on_char(unit);
    }
  }
}

// The three-byte form of a surrogate code point: ED, then A0 to BF, then 80 to BF.
bool is_encoded_surrogate(std::string_view bytes) {
  return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xED &&
         (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xA0 &&
         (static_cast<unsigned char>(bytes[2]) & 0xC0) == 0x80;
}

void append_units(std::u16string& out, char32_t code_point) {
  if (code_point < 0x10000) {
    out.push_back(static_cast<char16_t>(code_point));
    return;
  }
  code_point -= 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (code_point >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (code_point & 0x3FF)));
}

}  // namespace

std::string to_system_text(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  const auto append = [&](char32_t c) { utf8::append(out, c); };
  for_each_code_point(units, append, append);
  return out;
}

std::u16string from_system_text(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::string_view rest = text.substr(pos);
    if (is_encoded_surrogate(rest)) {
      out.push_back(static_cast<char16_t>(0xD000 | ((rest[1] & 0x3F) << 6) | (rest[2] & 0x3F)));
      pos += 3;
      continue;
    }
    const utf8::Decoded decoded = utf8::decode_one(rest);
    append_units(out, decoded.code_point.value_or(kReplacement));
    pos += decoded.length;
  }
  return out;
}

std::optional<std::string> to_utf8(std::u16string_view units) {
  std::string out;
  bool valid = true;
  for_each_code_point(
      units, [&](char32_t c) { utf8::append(out, c); }, [&](char16_t) { valid = false; });
  if (!valid)
    return std::nullopt;
  return out;
}

std::string to_utf8_lossy(std::u16string_view units) {
  std::string out;
  for_each_code_point(
      units, [&](char32_t c) { utf8::append(out, c); },
      [&](char16_t) { utf8::append(out, kReplacement); });
  return out;
}

std::string quote(std::u16string_view units) {
  // Runs of valid text are quoted as any text is; the unpaired surrogates between them are not
  // text and get an escape of their own.
  std::string out = "\"";
  std::string run;
  const auto flush_run = [&] {
    const std::string quoted = debug::quote(run);
    out.append(quoted, 1, quoted.size() - 2);
    run.clear();
  };
  for_each_code_point(
      units, [&](char32_t c) { utf8::append(run, c); },
      [&](char16_t unit) {
        flush_run();
        out += fmt::format("\\u{{{:x}}}", static_cast<unsigned>(unit));
      });
  flush_run();
  out += '"';
  return out;
}

}  // namespace platform::utf16
