#pragma once

// Reading one line of text input, as a prompt's answer is read.

#include <cstdio>
#include <optional>
#include <string>

#include "platform/base/expected.hpp"
#include "platform/os/io_error.hpp"

namespace platform::os {

// The next line of `in` with its line end, or none at the end of input. From a Windows console
// the line comes as the console delivers it (ending in "\r\n"), converted to system text.
Expected<std::optional<std::string>, IoError> read_line(std::FILE* in);

}  // namespace platform::os
