#include "kelvo_lib/src/codec/task_status.hpp"

#include <fmt/format.h>

#include "kelvo_lib/src/cbor/cbor_test_support.hpp"
#include "kelvo_lib/src/codec/task_result.hpp"
#include "platform/time/scoped_time_zone_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

using cbor::testing::array;
using cbor::testing::kEarlyEnd;
using cbor::testing::map;
using cbor::testing::text;

const std::string kTime = text("2024-05-01T10:00:00Z");
constexpr const char* kShown = "2024-05-01T10:00:00+00:00";

// The status read, then how many bytes of the message it left unread.
std::string read(const std::string& hex) {
  const platform::time::ScopedTimeZone utc("UTC0");
  const auto message = cbor::testing::from_hex(hex);
  cbor::Reader reader(message);
  const auto status = deserialize_task_status(reader);
  if (!status)
    return status.error().text();
  return fmt::format("{}, {} left", platform::debug::to_debug(*status), reader.remaining());
}

std::string one(const std::string& name, const std::string& payload) {
  return map(1) + text(name) + payload;
}

TEST(CodecTaskStatus, MapAndArrayForms) {
  const std::string running = fmt::format("Running {{ enqueued_at: {0}, start: {0} }}", kShown);
  const std::string done_fields = kTime + kTime + kTime;
  const struct {
    std::string hex;
    std::string expected;
  } cases[] = {
      {one("Queued", map(1) + text("enqueued_at") + kTime),
       fmt::format("Queued {{ enqueued_at: {} }}, 0 left", kShown)},
      // The bare name: the next item is the payload.
      {text("Queued") + map(1) + text("enqueued_at") + kTime,
       fmt::format("Queued {{ enqueued_at: {} }}, 0 left", kShown)},
      {one("Stashed", map(0)), "Stashed { enqueue_at: None }, 0 left"},
      {one("Stashed", map(1) + text("enqueue_at") + "f6"), "Stashed { enqueue_at: None }, 0 left"},
      {one("Stashed", map(1) + text("enqueue_at") + "f7"), "Stashed { enqueue_at: None }, 0 left"},
      {one("Stashed", array(1) + "f6"), "Stashed { enqueue_at: None }, 0 left"},
      {one("Stashed", array(0)),
       "Semantic(None, \"invalid length 0, expected struct variant TaskStatus::Stashed with 1 "
       "element\")"},
      {one("Done", array(4) + done_fields + text("Success")),
       fmt::format("Done {{ enqueued_at: {0}, start: {0}, end: {0}, result: Success }}, 0 left",
                   kShown)},
      {one("Done", array(3) + done_fields),
       "Semantic(None, \"invalid length 3, expected struct variant TaskStatus::Done with 4 "
       "elements\")"},
      // An indefinite array that ends early: its break is consumed.
      {one("Done", "9f" + kTime + kTime + "ff"),
       "Semantic(None, \"invalid length 2, expected struct variant TaskStatus::Done with 4 "
       "elements\")"},
      // Further elements stay for the reader that comes next.
      {one("Running", array(3) + kTime + kTime + kTime), running + ", 21 left"},
      {one("Running", "9f" + kTime + kTime + "ff"), running + ", 1 left"},
      {one("Running", map(1) + text("start") + kTime),
       "Semantic(None, \"missing field `enqueued_at`\")"},
      {one("Running", map(2) + text("enqueued_at") + kTime + text("enqueued_at")),
       "Semantic(None, \"duplicate field `enqueued_at`\")"},
      {one("Running", map(3) + text("note") + array(1) + map(1) + "01 02" + text("start") + kTime +
                          text("enqueued_at") + kTime),
       running + ", 0 left"},
      {one("Done", map(4) + text("result") + text("Killed") + text("end") + kTime + text("start") +
                       kTime + text("enqueued_at") + kTime),
       fmt::format("Done {{ enqueued_at: {0}, start: {0}, end: {0}, result: Killed }}, 0 left",
                   kShown)},
      {one("Done",
           map(3) + text("enqueued_at") + kTime + text("start") + kTime + text("end") + kTime),
       "Semantic(None, \"missing field `result`\")"},
      {one("Done", map(2) + text("enqueued_at") + kTime + text("end") + kTime),
       "Semantic(None, \"missing field `start`\")"},
      {"a1 46 506175736564" + map(2) + text("enqueued_at") + kTime + text("start") + kTime,
       fmt::format("Paused {{ enqueued_at: {0}, start: {0} }}, 0 left", kShown)},
      {one("Locked", map(1) + text("previous_status") +
                         one("Locked", array(1) + one("Running", array(2) + kTime + kTime))),
       fmt::format("Locked {{ previous_status: Locked {{ previous_status: {} }} }}, 0 left",
                   running)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(read(c.hex), c.expected) << c.hex;
}

TEST(CodecTaskStatus, RefusedNamesAndShapes) {
  const struct {
    std::string hex;
    std::string expected;
  } cases[] = {
      {text("paused"),
       "Semantic(None, \"unknown variant `paused`, expected one of `Locked`, `Stashed`, `Queued`, "
       "`Running`, `Paused`, `Done`\")"},
      {"02", "Semantic(None, \"invalid type: integer `2`, expected enum\")"},
      {map(1) + "02" + map(0),
       "Semantic(None, \"invalid type: integer `2`, expected str or bytes\")"},
      {map(2) + text("Queued") + map(0) + text("Running") + map(0),
       "Semantic(None, \"invalid type: map, expected enum\")"},
      {"bf" + text("Queued") + map(0) + "ff",
       "Semantic(None, \"invalid type: map, expected enum\")"},
      {one("Queued", kTime),
       "Semantic(None, \"invalid type: string \\\"2024-05-01T10:00:00Z\\\", expected struct "
       "variant TaskStatus::Queued\")"},
      {one("Running", "c1" + map(0)),
       "Semantic(None, \"invalid type: enum, expected struct variant TaskStatus::Running\")"},
      {one("Queued", "f6"),
       "Semantic(None, \"invalid type: optional value, expected struct variant "
       "TaskStatus::Queued\")"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(read(c.hex), c.expected) << c.hex;
}

TEST(CodecTaskStatus, RefusedPayloadsAreDescribedByTheirValue) {
  const struct {
    const char* hex;
    std::string found;
  } cases[] = {
      {"05", "integer `5`"},
      {"38 63", "integer `-100`"},
      {"3b ffffffffffffffff", "integer `-18446744073709551616` as i128"},
      {"c2 42 0100", "integer `256` as u128"},
      {"c3 42 0100", "integer `-257` as i128"},
      {"c2 51 0000000000000000000000000000000001", "enum"},
      {"f9 3e00", "floating point `1.5`"},
      {"f5", "boolean `true`"},
      {"42 0102", "byte array"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read(one("Queued", c.hex)),
              fmt::format("Semantic(None, \"invalid type: {}, expected struct variant "
                          "TaskStatus::Queued\")",
                          c.found))
        << c.hex;
  }
  EXPECT_EQ(read(one("Queued", "c3 50 80000000000000000000000000000000")),
            "Semantic(None, \"integer too large\")");
  EXPECT_EQ(read(one("Queued", "f0")),
            "Semantic(None, \"invalid type: simple, expected known simple value\")");
  EXPECT_EQ(read(one("Queued", "ff")),
            "Semantic(None, \"invalid type: break, expected non-break\")");
  EXPECT_EQ(read(one("Queued", "63 6162")), kEarlyEnd);
}

TEST(CodecTaskStatus, EachLockedLevelTakesTwoLevelsOfTheBudget) {
  // 127 Locked statuses around a Stashed use 2 * 128 = 256 levels; one more is too deep.
  const auto chain = [](int locked) {
    std::string hex;
    for (int i = 0; i < locked; ++i)
      hex += one("Locked", array(1));
    return hex + one("Stashed", array(1) + "f6");
  };
  EXPECT_TRUE(read(chain(127)).starts_with("Locked { previous_status: Locked"));
  EXPECT_EQ(read(chain(128)), "RecursionLimitExceeded");
}

TEST(CodecTaskResult, NamesAndPayloads) {
  const struct {
    std::string hex;
    std::string expected;
  } cases[] = {
      {text("Killed"), "Killed"},
      {text("DependencyFailed"), "DependencyFailed"},
      {one("Failed", "20"), "Failed(-1)"},
      {text("Failed") + "02", "Failed(2)"},
      {one("FailedToSpawn", text("no such file")), "FailedToSpawn(\"no such file\")"},
      {one("Success", "f6"), "Success"},
      {one("Failed", "1a 80000000"),
       "Semantic(None, \"invalid value: integer `2147483648`, expected i32\")"},
      {text("killed"),
       "Semantic(None, \"unknown variant `killed`, expected one of `Success`, `Failed`, "
       "`FailedToSpawn`, `Killed`, `Errored`, `DependencyFailed`\")"},
      {map(2) + text("Failed") + "01" + text("Killed") + "f6",
       "Semantic(None, \"invalid type: map, expected enum\")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cbor::testing::read_hex(c.hex, deserialize_task_result), c.expected) << c.hex;
  }
}

}  // namespace
}  // namespace kelvo_lib
