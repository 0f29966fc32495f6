#include "kelvo_lib/src/cbor/decode_error.hpp"

namespace kelvo_lib::cbor {
namespace {

using platform::debug::Formatter;
using platform::debug::TupleBuilder;

struct KindDebug {
  Formatter& f;

  void operator()(const DecodeError::Io& io) const {
    TupleBuilder(f, "Io").field(io.source).finish();
  }
  void operator()(const DecodeError::Syntax& syntax) const {
    TupleBuilder(f, "Syntax").field(std::uint64_t{syntax.position}).finish();
  }
  void operator()(const DecodeError::Semantic& semantic) const {
    std::optional<std::uint64_t> position;
    if (semantic.position)
      position = *semantic.position;
    TupleBuilder(f, "Semantic").field(position).field(semantic.message).finish();
  }
  void operator()(const DecodeError::RecursionLimitExceeded&) const {
    f.write("RecursionLimitExceeded");
  }
};

}  // namespace

DecodeError DecodeError::end_of_message() {
  return Io{platform::IoError::custom(platform::IoErrorKind::UnexpectedEof,
                                      "failed to fill whole buffer")};
}

std::string DecodeError::text() const {
  return platform::debug::to_debug(*this);
}

void debug_fmt(Formatter& f, const DecodeError& error) {
  std::visit(KindDebug{f}, error.kind());
}

}  // namespace kelvo_lib::cbor
