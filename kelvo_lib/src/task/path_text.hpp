#pragma once

// Paths travel and print as text, which only a path of valid UTF-8 can be.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/debug/formatter.hpp"
#include "platform/os/expected.hpp"

namespace kelvo_lib {

// Why a record could not be written out as CBOR or JSON.
struct EncodeError {
  std::string message;
  friend bool operator==(const EncodeError&, const EncodeError&) = default;
};

// Value("path contains invalid UTF-8 characters")
void debug_fmt(platform::debug::Formatter& f, const EncodeError& error);

// The path's text, or an error when the path is not valid Unicode.
platform::Expected<std::string, EncodeError> path_text(const std::filesystem::path& path);

}  // namespace kelvo_lib
