#include <algorithm>
#include <cstdio>
#include <io.h>

#include "platform/os/standard_error.hpp"
#include "platform/os/standard_output.hpp"

namespace platform::os {
namespace {

// What one call of _write takes at most, well within its unsigned count.
constexpr std::size_t kMostPerWrite = std::size_t{1} << 30;

}  // namespace

void print_standard_error(std::string_view text) {
  settle_standard_output();
  std::fflush(stderr);
  // The C library may write the text of an unbuffered stream in pieces, which on a console can
  // split a character of more than one byte: the descriptor takes it whole.
  const int descriptor = _fileno(stderr);
  while (!text.empty()) {
    const int written = _write(descriptor, text.data(),
                               static_cast<unsigned>(std::min(text.size(), kMostPerWrite)));
    if (written <= 0)
      return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace platform::os
