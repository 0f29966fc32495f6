#include "kelvo_lib/src/json/json_writer.hpp"

#include "kelvo_lib/src/json/json_escape.hpp"

namespace kelvo_lib {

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
  out_ += '"';
  append_json_escaped(out_, text);
  out_ += '"';
}

}  // namespace kelvo_lib
