#pragma once

// Why a record could not be written out as CBOR or JSON: today only a path that is not valid
// Unicode (task/path_text.hpp).

#include <string>

#include "platform/debug/formatter.hpp"

namespace kelvo_lib {

struct EncodeError {
  std::string message;
  friend bool operator==(const EncodeError&, const EncodeError&) = default;
};

// Value("path contains invalid UTF-8 characters")
void debug_fmt(platform::debug::Formatter& f, const EncodeError& error);

}  // namespace kelvo_lib
