#include "json/json_writer.hpp"

#include <nlohmann/json.hpp>

#include "platform/os/utf8.hpp"

namespace kelvo_lib {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

bool needs_escape(char c) {
  return static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\';
}

void append_escaped(std::string& out, char c) {
  switch (c) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\r':
      out += "\\r";
      return;
    default: {
      const auto byte = static_cast<unsigned char>(c);
      const char escape[] = {'\\', 'u', '0', '0', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
      out.append(escape, sizeof escape);
    }
  }
}

}  // namespace

void JsonWriter::key(std::string_view name) {
  separate();
  string(name);
  out_ += ':';
  needs_comma_ = false;
}

void JsonWriter::value(std::string_view text) {
  separate();
  string(text);
  needs_comma_ = true;
}

void JsonWriter::write_number(std::string_view digits) {
  separate();
  out_ += digits;
  needs_comma_ = true;
}

void JsonWriter::null() {
  separate();
  out_ += "null";
  needs_comma_ = true;
}

void JsonWriter::open(char bracket) {
  separate();
  out_ += bracket;
  needs_comma_ = false;
}

void JsonWriter::close(char bracket) {
  out_ += bracket;
  needs_comma_ = true;
}

void JsonWriter::separate() {
  if (needs_comma_)
    out_ += ',';
}

void JsonWriter::string(std::string_view text) {
  const std::size_t start = out_.size();
  out_ += '"';
  std::size_t written = 0;
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (static_cast<unsigned char>(c) >= 0x80) {
      const platform::utf8::Decoded decoded = platform::utf8::decode_one(text.substr(at));
      if (!decoded.code_point) {
        // Where replacement characters go is the serializer's own rule; it writes such a text.
        out_.resize(start);
        out_ += nlohmann::ordered_json(std::string(text))
                    .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        return;
      }
      at += decoded.length;
    } else if (needs_escape(c)) {
      out_.append(text.substr(written, at - written));
      append_escaped(out_, c);
      written = ++at;
    } else {
      ++at;
    }
  }
  out_.append(text.substr(written));
  out_ += '"';
}

}  // namespace kelvo_lib
