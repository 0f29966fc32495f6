#include <cstdio>

#include "platform/os/standard_error.hpp"
#include "platform/os/standard_output.hpp"

namespace platform::os {

void print_standard_error(std::string_view text) {
  settle_standard_output();
  // The C library writes the text of an unbuffered stream in one call.
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace platform::os
