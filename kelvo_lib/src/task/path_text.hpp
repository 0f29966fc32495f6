#pragma once

// Paths travel and print as text, which only a path of valid UTF-8 can be.

#include <filesystem>
#include <string>

#include "kelvo_lib/src/error/encode_error.hpp"
#include "platform/base/expected.hpp"

namespace kelvo_lib {

// The path's text, or an error when the path is not valid Unicode.
platform::Expected<std::string, EncodeError> path_text(const std::filesystem::path& path);

}  // namespace kelvo_lib
