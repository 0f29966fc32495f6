/*
 * Fills a buffer from the log with one read_at call, passing on its error and turning a short read
 * into an UnexpectedEof failure.
 */
#include "kelvo_lib/src/log/random_access_log.hpp"

namespace kelvo_lib {

platform::Expected<void, platform::IoError> read_exactly(RandomAccessLog& log, std::uint64_t offset,
                                                         std::span<char> buffer) {
  // One call suffices because read_at returns fewer bytes than asked only at the log's end, so a
  // loop would gain nothing.
  auto got = log.read_at(offset, buffer);
  if (!got)
    return platform::Unexpected{std::move(got).error()};
  if (*got < buffer.size()) {
    return platform::Unexpected{platform::IoError::custom(platform::IoErrorKind::UnexpectedEof,
                                                          "the log file shrank while it was read")};
  }
  return {};
}

}  // namespace kelvo_lib
