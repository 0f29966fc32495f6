#include "kelvo_lib/src/network/protocol/response.hpp"

#include "kelvo_lib/src/cbor/cbor_test_support.hpp"
#include "platform/log/event.hpp"
#include "platform/time/scoped_time_zone_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

using cbor::testing::array;
using cbor::testing::map;
using cbor::testing::text;
using cbor::testing::uint;

std::string one(const std::string& name, const std::string& payload) {
  return map(1) + text(name) + payload;
}

std::string task(std::uint64_t id) {
  return map(10) + text("id") + uint(id) + text("created_at") + text("2024-05-01T10:00:00Z") +
         text("original_command") + text("ls") + text("command") + text("ls") + text("path") +
         text("/") + text("envs") + map(0) + text("group") + text("default") +
         text("dependencies") + array(0) + text("priority") + "00" + text("status") +
         one("Stashed", map(0));
}

std::string state(const std::string& extra = "") {
  return map(extra.empty() ? 2 : 3) + text("tasks") + map(1) + "01" + task(1) + text("groups") +
         map(0) + extra;
}

std::string log_entry(const std::string& output) {
  return map(3) + text("task") + task(1) + text("output_complete") + "f5" + text("output") + output;
}

std::string nested_arrays(std::size_t depth) {
  std::string hex;
  for (std::size_t i = 0; i < depth; ++i)
    hex += "81";
  return hex + "00";
}

// The response read, or how it was refused.
std::string shown(const Result<Response>& response) {
  if (response)
    return platform::debug::to_debug(*response);
  const LibraryError& error = response.error();
  if (const auto* unexpected = error.as<LibraryError::UnexpectedPayload>())
    return "unexpected " + platform::debug::to_debug(unexpected->value);
  if (const auto* broken = error.as<LibraryError::MessageDeserialization>())
    return "broken " + broken->text;
  return error.message();
}

std::string decoded(const std::string& hex) {
  const platform::time::ScopedTimeZone utc("UTC0");
  return shown(decode_response(cbor::testing::from_hex(hex)));
}

std::string decoded_for_task(const std::string& hex, std::uint64_t task_id) {
  const platform::time::ScopedTimeZone utc("UTC0");
  return shown(decode_response_for_task(cbor::testing::from_hex(hex), task_id));
}

TEST(NetworkReceiveResponse, VariantsAndClassification) {
  const std::string unknown_bogus =
      "broken Semantic(None, \"unknown variant `Bogus`, expected one of `AddedTask`, `Edit`, "
      "`Status`, `Log`, `Group`, `Stream`, `Success`, `Failure`, `Close`\")";
  const std::string added = map(2) + text("task_id") + "05" + text("group_is_paused") + "f4";
  const struct {
    std::string hex;
    std::string expected;
  } cases[] = {
      {"", "Got an empty payload"},
      {text("Close"), "Close"},
      {one("Close", "f6"), "Close"},
      {one("Close", "ff"), "Close"},  // its value is never read
      {map(1) + "45 436c6f7365" + "f6", "Close"},
      {"45 436c6f7365", "unexpected Bytes([67, 108, 111, 115, 101])"},  // a name only in a map
      {one("Success", text("done")), "Success(\"done\")"},
      {one("Failure", text("")), "Failure(\"\")"},
      {text("Success"), "unexpected Text(\"Success\")"},
      {text("Success") + text("x"), "Success(\"x\")"},
      {one("Success", text("x")) + "ff ff 1c", "Success(\"x\")"},  // trailing bytes are ignored
      {one("status", state()),
       "unexpected Map([(Text(\"status\"), Map([(Text(\"tasks\"), Map(["
       "(Integer(Integer(1)), Map([(Text(\"id\"), Integer(Integer(1))), "
       "(Text(\"created_at\"), Text(\"2024-05-01T10:00:00Z\")), (Text(\"origin"
       "al_command\"), Text(\"ls\")), (Text(\"command\"), Text(\"ls\")), (Tex"
       "t(\"path\"), Text(\"/\")), (Text(\"envs\"), Map([])), (Text(\"group\")"
       ", Text(\"default\")), (Text(\"dependencies\"), Array([])), (Text(\"pri"
       "ority\"), Integer(Integer(0))), (Text(\"status\"), Map([(Text(\"Stash"
       "ed\"), Map([]))]))]))])), (Text(\"groups\"), Map([]))]))])"},
      {one("Bogus", "01"), "unexpected Map([(Text(\"Bogus\"), Integer(Integer(1)))])"},
      {map(1) + text("Bogus"), unknown_bogus},
      {one("Status", state()).substr(0, 60),
       "broken Io(Custom { kind: UnexpectedEof, error: \"failed to fill whole buffer\" })"},
      {map(2) + text("Close") + "f6" + text("Success") + text("x"),
       "unexpected Map([(Text(\"Close\"), Null), (Text(\"Success\"), Text(\"x\"))])"},
      {one("AddedTask", added),
       "AddedTask(AddedTaskResponse { task_id: 5, enqueue_at: None, group_is_paused: false })"},
      {one("AddedTask", map(3) + text("task_id") + "05" + text("enqueue_at") +
                            text("2024-05-01T10:00:00Z") + text("group_is_paused") + "f5"),
       "AddedTask(AddedTaskResponse { task_id: 5, enqueue_at: Some(2024-05-01T10:00:00+00:00), "
       "group_is_paused: true })"},
      {one("AddedTask", map(2) + text("task_id") + "05" + text("extra") + array(1) + array(0)),
       "unexpected Map([(Text(\"AddedTask\"), Map([(Text(\"task_id\"), Integer(Integer(5))), "
       "(Text(\"extra\"), Array([Array([])]))]))])"},
      {one("AddedTask", map(3) + text("task_id") + "05" + text("x") + array(1) + array(0) +
                            text("group_is_paused") + "f4"),
       "AddedTask(AddedTaskResponse { task_id: 5, enqueue_at: None, group_is_paused: false })"},
      {one("Log", map(0)), "Log({})"},
      {one("Log", map(1) + text("1") + log_entry("f6")),
       "unexpected Map([(Text(\"Log\"), Map([(Text(\"1\"), " +
           decoded(log_entry("f6")).substr(std::string("unexpected ").size()) + ")]))])"},
      {one("Stream", map(1) + text("logs") + map(2) + "01" + text("a") + "01" + text("b")),
       "Stream(StreamResponse { logs: {1: \"b\"} })"},
      {one("Stream",
           map(1) + text("logs") + map(3) + "05" + text("a") + "02" + text("b") + "09" + text("c")),
       "Stream(StreamResponse { logs: {2: \"b\", 5: \"a\", 9: \"c\"} })"},
      {one("Edit", array(0)), "Edit([])"},
      {one("Edit", "40"), "Edit([])"},
      {one("Edit", "41 07"), "unexpected Map([(Text(\"Edit\"), Bytes([7]))])"},
      {one("Edit", array(1) + map(4) + text("id") + "01" + text("command") + text("ls") +
                       text("path") + text("/") + text("priority") + "20"),
       "Edit([EditableTask { id: 1, original_command: \"ls\", path: \"/\", label: None, "
       "priority: -1 }])"},
      {one("Group", map(1) + text("groups") + map(1) + text("default") + map(2) + text("status") +
                        text("Paused") + text("parallel_tasks") + "02"),
       "Group(GroupResponse { groups: {\"default\": Group { status: Paused, parallel_tasks: 2 "
       "}} })"},
      {nested_arrays(257), "broken Semantic(None, \"invalid type: sequence, expected enum\")"},
      {one("Status", state(text("deep") + nested_arrays(300))), "broken RecursionLimitExceeded"},
      {"62 c328", "broken Syntax(0)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(decoded(c.hex), c.expected) << c.hex;
  EXPECT_TRUE(decoded(nested_arrays(256)).starts_with("unexpected Array([Array(["));
}

TEST(NetworkReceiveResponse, OutputAsBytesOrAsAnArrayOfBytes) {
  const auto output_of = [](const std::string& output) {
    const std::string shown = decoded(one("Log", map(1) + "01" + log_entry(output)));
    return shown.starts_with("Log(") ? std::string("decoded") : shown;
  };
  const auto output_bytes = [](const std::string& output) {
    const auto payload = cbor::testing::from_hex(one("Log", map(1) + "01" + log_entry(output)));
    const platform::time::ScopedTimeZone utc("UTC0");
    const auto response = decode_response(payload);
    const auto& log = std::get<Response::Log>(response->kind);
    return log.tasks.at(1).output;
  };
  const std::vector<std::uint8_t> hi{104, 105};
  EXPECT_EQ(output_bytes("42 6869"), hi);
  EXPECT_EQ(output_bytes(array(2) + "18 68 18 69"), hi);
  EXPECT_EQ(output_bytes("f6"), std::nullopt);
  EXPECT_TRUE(output_of(array(1) + "19 0100").starts_with("unexpected"));
  EXPECT_TRUE(output_of(array(1) + "20").starts_with("unexpected"));
}

TEST(NetworkReceiveResponse, AStateReadForOneTaskKeepsItAloneAndFailsLikeTheWholeState) {
  const std::string later_three =
      task(3).replace(task(3).find(text("ls")), text("ls").size(), text("make"));
  const std::string groups = text("groups") + map(1) + text("default") + map(2) + text("status") +
                             text("Running") + text("parallel_tasks") + "01";
  const std::string tasks = text("tasks") + map(4) + "03" + task(3) + "01" + task(1) + "03" +
                            later_three + "02" + task(2);
  const std::string status = one("Status", map(2) + tasks + groups);
  const std::string alone =
      one("Status", map(2) + text("tasks") + map(1) + "03" + later_three + groups);
  EXPECT_EQ(decoded_for_task(status, 3), decoded(alone));
  EXPECT_EQ(decoded_for_task(status, 9),
            decoded(one("Status", map(2) + text("tasks") + map(0) + groups)));

  const std::string broken_two =
      task(2).replace(task(2).find(text("priority")) + text("priority").size(), 2, text("high"));
  // Damaged states, and replies that are no state, come out as the whole decode has them.
  const std::string others[] = {
      one("Status", map(2) + text("tasks") + map(2) + "01" + task(1) + "02" + broken_two + groups),
      one("Status", map(2) + text("tasks") + map(2) + "01" + task(1) + "02" + array(0) + groups),
      one("Status", map(2) + text("tasks") + map(1) + "02" + nested_arrays(300) + groups),
      one("Status", map(2) + text("tasks") + map(1) + "02" + task(2) + text("tasks") + map(0)),
      status.substr(0, status.size() / 2),
      one("Status", state()) + "ff",
      one("Failure", text("no")),
      "62 c328",
  };
  for (const std::string& hex : others)
    EXPECT_EQ(decoded_for_task(hex, 1), decoded(hex)) << hex;
}

TEST(NetworkReceiveResponse, WithTheDebugLogOnAStateReadForOneTaskIsReadAndLoggedWhole) {
  auto sink = std::make_shared<platform::log::CaptureSink>();
  const platform::log::ScopedSink scoped(sink);
  const std::string status = one("Status", state());
  EXPECT_EQ(decoded_for_task(status, 9), decoded(status));
  ASSERT_EQ(sink->events().size(), 2u);
  EXPECT_EQ(sink->events()[0].message, sink->events()[1].message);
}

TEST(NetworkReceiveResponse, OnlyASuccessfulDecodeLogsTheMessage) {
  auto sink = std::make_shared<platform::log::CaptureSink>();
  const platform::log::ScopedSink scoped(sink);
  decoded(one("Success", text("done")));
  decoded(text("Success"));
  decoded("62 c328");
  ASSERT_EQ(sink->events().size(), 1u);
  EXPECT_EQ(sink->events()[0].message, "Received message: Success(\n    \"done\",\n)");
  EXPECT_EQ(sink->events()[0].target, "kelvo_lib::network::protocol");
}

}  // namespace
}  // namespace kelvo_lib
