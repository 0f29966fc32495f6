#include "kelvo_lib/src/network/protocol/task_replies.hpp"

#include "kelvo_lib/src/cbor/cbor_test_support.hpp"
#include "kelvo_lib/src/network/protocol/response.hpp"
#include "platform/log/event.hpp"
#include "platform/time/scoped_time_zone_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

using cbor::testing::array;
using cbor::testing::map;
using cbor::testing::text;
using cbor::testing::uint;

// A state of tasks 1 and 2, task 1 running `command`.
std::vector<std::uint8_t> status_with(const std::string& command) {
  const auto task = [](std::uint64_t id, const std::string& command) {
    return map(10) + text("id") + uint(id) + text("created_at") + text("2024-05-01T10:00:00Z") +
           text("original_command") + text(command) + text("command") + text(command) +
           text("path") + text("/srv") + text("envs") + map(0) + text("group") + text("default") +
           text("dependencies") + array(0) + text("priority") + uint(0) + text("status") + map(1) +
           text("Queued") + map(1) + text("enqueued_at") + text("2024-05-01T10:00:00Z");
  };
  return cbor::testing::from_hex(map(1) + text("Status") + map(2) + text("tasks") + map(2) +
                                 uint(1) + task(1, command) + uint(2) + task(2, "sleep 1") +
                                 text("groups") + map(0));
}

std::string shown(const Result<Response>& response) {
  return response ? platform::debug::to_debug(*response) : response.error().message();
}

TEST(NetworkTaskReplies, ARepeatedReplyGivesTheSameResponseAndAChangedOneIsReadAnew) {
  const platform::time::ScopedTimeZone utc("UTC0");
  TaskReplies replies(1);
  const std::string make = shown(decode_response_for_task(status_with("make"), 1));
  const std::string ls = shown(decode_response_for_task(status_with("ls"), 1));
  ASSERT_NE(make, ls);
  EXPECT_EQ(shown(replies.decode(status_with("make"))), make);
  EXPECT_EQ(shown(replies.decode(status_with("make"))), make);
  EXPECT_EQ(shown(replies.decode(status_with("ls"))), ls);
  EXPECT_EQ(shown(replies.decode(cbor::testing::from_hex("62 c328"))),
            shown(decode_response_for_task(cbor::testing::from_hex("62 c328"), 1)));
  EXPECT_EQ(shown(replies.decode(status_with("ls"))), ls);
  EXPECT_EQ(shown(replies.decode(status_with("make"))), make);
}

TEST(NetworkTaskReplies, WithTheDebugLogOnEveryReplyIsReadAndLogged) {
  const platform::time::ScopedTimeZone utc("UTC0");
  auto sink = std::make_shared<platform::log::CaptureSink>();
  const platform::log::ScopedSink scoped(sink);
  TaskReplies replies(1);
  for (int time = 0; time < 2; ++time)
    EXPECT_TRUE(replies.decode(status_with("make")));
  ASSERT_EQ(sink->events().size(), 2u);
  EXPECT_EQ(sink->events()[0].message, sink->events()[1].message);
}

}  // namespace
}  // namespace kelvo_lib
