#pragma once

#include <cstdint>

#include "kelvo_lib/src/cbor/reader.hpp"

namespace kelvo_lib::cbor {

// Walks the elements of an array or the pairs of a map whose header has been pulled: up to the
// definite count, or up to the break of an indefinite one (the break is consumed).
class Items {
 public:
  Items(Reader& reader, const Header& container) : reader_(reader), container_(container) {}

  // Whether another element or pair follows.
  Decoded<bool> next() {
    if (!container_.indefinite) {
      if (taken_ == container_.argument)
        return false;
      ++taken_;
      return true;
    }
    KELVO_DECODE_ASSIGN(const Header header, reader_.pull());
    if (header.is(Major::Break))
      return false;
    reader_.put_back(header);
    ++taken_;
    return true;
  }

  // How many elements or pairs `next` has announced.
  std::uint64_t taken() const { return taken_; }

 private:
  Reader& reader_;
  const Header container_;
  std::uint64_t taken_ = 0;
};

// Takes a level and calls `each()`, which returns Decoded<void>, once per element or pair.
template <typename F>
Decoded<void> for_each_item(Reader& reader, const Header& container, F&& each) {
  return with_level(reader, [&]() -> Decoded<void> {
    Items items(reader, container);
    while (true) {
      KELVO_DECODE_ASSIGN(const bool more, items.next());
      if (!more)
        return {};
      KELVO_DECODE_TRY(each());
    }
  });
}

}  // namespace kelvo_lib::cbor
