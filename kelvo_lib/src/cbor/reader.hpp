#pragma once

// The state of one decode: the message, the position, one put-back header, the size of the
// scratch area and the nesting budget. Every reader of the daemon's messages works on it.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "kelvo_lib/src/cbor/decode_error.hpp"
#include "kelvo_lib/src/cbor/header.hpp"

namespace kelvo_lib::cbor {

inline constexpr std::size_t kScratchSize = 4096;
inline constexpr unsigned kNestingBudget = 256;

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> message, std::size_t scratch_size = kScratchSize,
                  unsigned nesting_budget = kNestingBudget)
      : message_(message), scratch_size_(scratch_size), budget_(nesting_budget) {}

  // Bytes consumed so far; while a header waits in the put-back slot, that header's offset.
  std::size_t position() const { return waiting_ ? waiting_->offset : position_; }
  std::size_t scratch_size() const { return scratch_size_; }
  // Bytes after the position; every item still to come needs at least one of them.
  std::size_t remaining() const { return message_.size() - position(); }
  unsigned budget() const { return budget_; }

  // The next header: the one put back, if any, else the one at the position.
  Decoded<Header> pull() {
    // Most headers are a single byte that holds the argument too; they are read right here.
    static_assert(static_cast<int>(Major::Simple) == 7);
    if (!waiting_ && position_ < message_.size() && (message_[position_] & 0x1f) < 24) {
      Header header;
      header.major = static_cast<Major>(message_[position_] >> 5);
      header.argument = message_[position_] & 0x1f;
      header.offset = position_++;
      return header;
    }
    return pull_other();
  }
  // Pulls until a header that is not a tag.
  Decoded<Header> pull_skipping_tags() {
    auto header = pull();
    while (header && header->is(Major::Tag))
      header = pull();
    return header;
  }
  // Hands a pulled header back; at most one waits at a time.
  void put_back(const Header& header);

  // The next `length` content bytes of a definite item. The message is whole in memory, so
  // they are viewed in place: the scratch area is a window onto the message, of which only the
  // size limit remains.
  Decoded<std::string_view> read_content(std::uint64_t length) {
    assert(!waiting_);
    if (message_.size() - position_ < length)
      return platform::Unexpected{DecodeError::end_of_message()};
    const std::string_view content(reinterpret_cast<const char*>(message_.data()) + position_,
                                   static_cast<std::size_t>(length));
    position_ += content.size();
    return content;
  }
  // The content of the definite text at the position, taken at once where its head is plain: no
  // header put back, no tag, a length below 2^16 and at most `max_length`, the content whole and
  // valid UTF-8. Nothing otherwise, with nothing consumed, so that the general path reads the
  // item and reports what is wrong with it.
  std::optional<std::string_view> take_plain_text(std::size_t max_length);
  // A definite text or byte string short enough to be read as an identifier or a date-time.
  bool fits_scratch(const Header& header) const {
    return !header.indefinite && header.argument <= scratch_size_;
  }

  Decoded<void> take_level();
  void give_level() { ++budget_; }

 private:
  // The put-back header, or one that `pull` does not read inline.
  Decoded<Header> pull_other();
  Decoded<std::uint64_t> read_argument(std::uint8_t additional, std::size_t offset);

  std::span<const std::uint8_t> message_;
  std::size_t position_ = 0;
  std::optional<Header> waiting_;
  std::size_t scratch_size_;
  unsigned budget_;
};

// Runs `read` with one level of the nesting budget taken, and gives it back when `read`
// succeeds (a failed decode is not read on from, so its budget no longer matters).
template <typename F>
auto with_level(Reader& reader, F&& read) -> decltype(read()) {
  KELVO_DECODE_TRY(reader.take_level());
  auto result = read();
  if (result)
    reader.give_level();
  return result;
}

}  // namespace kelvo_lib::cbor
