#pragma once

// The replies to the status requests of a command that watches one task.

#include <asio/awaitable.hpp>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "kelvo_lib/src/error/library_error.hpp"
#include "kelvo_lib/src/message/response.hpp"
#include "platform/net/byte_stream.hpp"

namespace kelvo_lib {

// Each reply is read as decode_response_for_task reads it, except that a reply that repeats the
// last one read, byte for byte, gives the same response again without being read: a state that
// has not changed since the last look costs one comparison. The replies are received into two
// buffers that are kept, so that large states do not take memory and give it back each time.
class TaskReplies {
 public:
  explicit TaskReplies(std::uint64_t task_id) : task_id_(task_id) {}

  std::uint64_t task_id() const { return task_id_; }
  // Reads one frame from `stream` and decodes it as above; frame errors are returned unchanged.
  asio::awaitable<Result<Response>> receive(platform::net::ByteStream& stream);
  Result<Response> decode(std::span<const std::uint8_t> payload);

 private:
  std::uint64_t task_id_;
  std::vector<std::uint8_t> incoming_;
  // The last reply that was read without error, and what it gave.
  std::vector<std::uint8_t> last_payload_;
  std::optional<Response> last_response_;
};

}  // namespace kelvo_lib
