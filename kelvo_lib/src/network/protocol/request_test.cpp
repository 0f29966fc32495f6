#include "kelvo_lib/src/network/protocol/request.hpp"

#include <asio/io_context.hpp>
#include <memory>
#include <vector>

#include "kelvo_lib/src/network/coroutine_test_support.hpp"
#include "kelvo_lib/src/network/protocol/frame.hpp"
#include "kelvo_lib/src/network/protocol/loopback_pair_test_support.hpp"
#include "platform/log/event.hpp"
#include "platform/net/asio_byte_stream.hpp"
#include "platform/os/path_text.hpp"
#include "platform/os/platform_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

using Socket = asio::ip::tcp::socket;
using testing::run_to_completion;

// Two connected sockets with a byte stream over each end.
class NetworkSendRequest : public ::testing::Test {
 protected:
  NetworkSendRequest() { testing::connect_loopback_pair(client_socket_, daemon_socket_); }

  asio::io_context io_;
  Socket client_socket_{io_};
  Socket daemon_socket_{io_};
  platform::net::AsioByteStream<Socket> client_{client_socket_};
  platform::net::AsioByteStream<Socket> daemon_{daemon_socket_};
};

TEST_F(NetworkSendRequest, SendsOneFrameWithTheEncodedRequest) {
  const Request request{KillRequest{{TaskSelection::All{}}, std::nullopt}};
  std::vector<std::uint8_t> expected;
  ASSERT_TRUE(serialize_request(request, expected).has_value());

  ASSERT_TRUE(run_to_completion(io_, send_request(request, client_)).has_value());
  client_socket_.close();

  const auto frame = run_to_completion(io_, receive_frame(daemon_));
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(*frame, expected);
  // Nothing follows the frame.
  EXPECT_FALSE(run_to_completion(io_, receive_frame(daemon_)).has_value());
}

TEST_F(NetworkSendRequest, AnUnencodableRequestWritesNothing) {
  const Request request{AddRequest{
      "ls",
      platform::os::path_from_text("/tmp/" + std::string(platform::os::testing::kNotUnicode)),
      {},
      false,
      false,
      "default",
      std::nullopt,
      {},
      std::nullopt,
      std::nullopt}};
  const auto sent = run_to_completion(io_, send_request(request, client_));
  ASSERT_FALSE(sent.has_value());
  EXPECT_EQ(sent.error().message(),
            "Couldn't serialize message:\nValue(\"path contains invalid UTF-8 characters\")");
  client_socket_.close();

  std::array<std::uint8_t, 1> byte{};
  std::error_code error;
  EXPECT_EQ(run_to_completion(io_, daemon_.read_some(byte, error)), 0u);
  EXPECT_FALSE(error);
}

TEST_F(NetworkSendRequest, AnnouncesTheRequestWithEnvironmentValuesRedacted) {
  auto sink = std::make_shared<platform::log::CaptureSink>();
  const platform::log::ScopedSink scoped(sink);
  ASSERT_TRUE(
      run_to_completion(
          io_, send_request(Request{EnvChange{EnvChange::Set{3, "TOKEN", "s3cr3t"}}}, client_))
          .has_value());
  ASSERT_TRUE(
      run_to_completion(io_, send_request(Request{Request::Status{}}, client_)).has_value());

  const std::vector<platform::log::Event> events = sink->events();
  ASSERT_EQ(events.size(), 2u);
  const platform::log::Event& event = events[0];
  EXPECT_EQ(event.level, platform::log::Level::Debug);
  EXPECT_EQ(event.target, PROTOCOL_TARGET);
  EXPECT_EQ(event.message,
            "Sending message: Env(\n"
            "    Set {\n"
            "        task_id: 3,\n"
            "        key: \"TOKEN\",\n"
            "        value: <redacted>,\n"
            "    },\n"
            ")");
  EXPECT_EQ(events[1].message, "Sending message: Status");
}

}  // namespace
}  // namespace kelvo_lib
