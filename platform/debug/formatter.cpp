#include "platform/debug/formatter.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "platform/debug/printable.hpp"
#include "platform/text/utf8.hpp"

namespace platform::debug {

std::string quote(std::string_view bytes) {
  std::string out = "\"";
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const utf8::Decoded decoded = utf8::decode_one(bytes.substr(pos));
    if (!decoded.code_point) {
      for (std::size_t i = 0; i < decoded.length; ++i) {
        out += fmt::format("\\x{:02X}", static_cast<unsigned char>(bytes[pos + i]));
      }
      pos += decoded.length;
      continue;
    }
    const char32_t c = *decoded.code_point;
    switch (c) {
      case U'\0':
        out += "\\0";
        break;
      case U'\t':
        out += "\\t";
        break;
      case U'\r':
        out += "\\r";
        break;
      case U'\n':
        out += "\\n";
        break;
      case U'\\':
        out += "\\\\";
        break;
      case U'"':
        out += "\\\"";
        break;
      default:
        if (is_printable(c)) {
          out.append(bytes.substr(pos, decoded.length));
        } else {
          out += fmt::format("\\u{{{:x}}}", static_cast<std::uint32_t>(c));
        }
    }
    pos += decoded.length;
  }
  out += '"';
  return out;
}

void debug_fmt(Formatter& f, Verbatim value) {
  f.write(value.text);
}
void debug_fmt(Formatter& f, bool value) {
  f.write(value ? "true" : "false");
}
void debug_fmt(Formatter& f, std::int64_t value) {
  f.write(fmt::format("{}", value));
}
void debug_fmt(Formatter& f, std::uint64_t value) {
  f.write(fmt::format("{}", value));
}
void debug_fmt(Formatter& f, std::string_view value) {
  f.write(quote(value));
}

void debug_fmt(Formatter& f, double value) {
  if (std::isnan(value)) {
    f.write("NaN");
  } else if (std::isinf(value)) {
    f.write(value > 0 ? "inf" : "-inf");
  } else {
    // Shortest text that reads back as the same number, always with a decimal point: "1.0",
    // "1.0e+16".
    std::string text = fmt::format("{}", value);
    if (text.find('.') == std::string::npos)
      text.insert(std::min(text.find('e'), text.size()), ".0");
    f.write(text);
  }
}

void Formatter::write_indent(int depth) {
  out_.append(static_cast<std::size_t>(depth) * 4, ' ');
}

void Formatter::begin_item(bool first, std::string_view compact_first,
                           std::string_view pretty_first) {
  if (!pretty_) {
    write(first ? compact_first : ", ");
    return;
  }
  if (first)
    write(pretty_first);
  ++depth_;
  write_indent(depth_);
}

void Formatter::end_item() {
  if (!pretty_)
    return;
  --depth_;
  write(",\n");
}

void Formatter::close_group(std::string_view compact_closer, std::string_view pretty_closer) {
  if (!pretty_) {
    write(compact_closer);
    return;
  }
  write_indent(depth_);
  write(pretty_closer);
}

void StructBuilder::open_field(std::string_view name) {
  f_.begin_item(!has_fields_, " { ", " {\n");
  has_fields_ = true;
  f_.write(name);
  f_.write(": ");
}

void StructBuilder::finish() {
  if (has_fields_)
    f_.close_group(" }", "}");
}

void TupleBuilder::open_field() {
  f_.begin_item(fields_ == 0, "(", "(\n");
  ++fields_;
}

void TupleBuilder::finish() {
  if (fields_ == 0)
    return;
  // A one-element tuple without a name keeps its comma: "(x,)".
  f_.close_group(fields_ == 1 && name_empty_ ? ",)" : ")", ")");
}

void ListBuilder::open_entry() {
  f_.begin_item(!has_entries_, "", "\n");
  has_entries_ = true;
}

void ListBuilder::finish() {
  if (has_entries_) {
    f_.close_group(closer_, closer_);
  } else {
    f_.write(closer_);
  }
}

void MapBuilder::open_entry() {
  f_.begin_item(!has_entries_, "", "\n");
  has_entries_ = true;
}

void MapBuilder::finish() {
  if (has_entries_) {
    f_.close_group("}", "}");
  } else {
    f_.write("}");
  }
}

}  // namespace platform::debug
