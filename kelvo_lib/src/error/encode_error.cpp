#include "kelvo_lib/src/error/encode_error.hpp"

namespace kelvo_lib {

void debug_fmt(platform::debug::Formatter& f, const EncodeError& error) {
  platform::debug::TupleBuilder(f, "Value").field(error.message).finish();
}

}  // namespace kelvo_lib
