#include "kelvo_lib/src/cbor/boolean.hpp"

namespace kelvo_lib::cbor {

Decoded<bool> read_bool(Reader& reader) {
  KELVO_DECODE_ASSIGN(const Header header, reader.pull_skipping_tags());
  if (header.is_simple(kSimpleFalse))
    return false;
  if (header.is_simple(kSimpleTrue))
    return true;
  return platform::Unexpected{DecodeError{DecodeError::Semantic{header.offset, "expected bool"}}};
}

}  // namespace kelvo_lib::cbor
