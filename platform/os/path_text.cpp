#include "platform/os/path_text.hpp"

#include "platform/debug/formatter.hpp"

namespace platform::os {

void debug_fmt(debug::Formatter& f, const DebugPath& value) {
  f.write(quote_path(value.path));
}

}  // namespace platform::os
