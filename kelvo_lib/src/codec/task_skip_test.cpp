// A task that is skipped must be taken and refused exactly as a task that is read, with the same
// error and at the same place; else a state read for one of its tasks could pass where the whole
// state fails. Every task below is damaged at every byte, in many ways, and read both ways.

#include "kelvo_lib/src/cbor/cbor_test_support.hpp"
#include "kelvo_lib/src/codec/task.hpp"
#include "platform/time/scoped_time_zone_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

using cbor::testing::array;
using cbor::testing::from_hex;
using cbor::testing::map;
using cbor::testing::text;
using cbor::testing::uint;

const std::string kIndefinite = "bf";
const std::string kBreak = "ff";

// The fields of a task with every kind of value the reader tells apart.
std::string fields_hex(const std::string& status) {
  return text("id") + uint(7) + text("created_at") + "d820" + text("2024-05-01T10:00:00.25+02:00") +
         text("original_command") + "7f" + text("cargo ") + text("t\u00e9st") + kBreak +
         text("command") + text("cargo test") + text("path") + text("/home/u") + text("envs") +
         kIndefinite + text("A") + text("b") + text("C") + text("") + kBreak + text("group") +
         text("default") + text("dependencies") + "420102" + text("priority") + "38ff" +
         text("label") + "f6" + text("extra") + array(2) + "f5" + map(0) + text("status") + status;
}

std::vector<std::string> tasks_hex() {
  const std::string at = text("2024-05-01T10:00:00Z");
  const std::string running =
      map(1) + text("Running") + map(2) + text("enqueued_at") + at + text("start") + at;
  const std::string done = map(1) + text("Done") + kIndefinite + text("enqueued_at") + at +
                           text("start") + at + text("end") + at + text("result") + map(1) +
                           text("FailedToSpawn") + text("no sh") + kBreak;
  const std::string locked = map(1) + text("Locked") + map(1) + text("previous_status") + running;
  const std::string stashed = map(1) + text("Stashed") + map(1) + text("enqueue_at") + "f6";
  return {map(12) + fields_hex(running), kIndefinite + fields_hex(done) + kBreak,
          map(12) + fields_hex(locked), map(12) + fields_hex(stashed)};
}

struct Outcome {
  std::string result;
  std::size_t position;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

template <typename Read>
Outcome read_with(const std::vector<std::uint8_t>& message, Read&& read) {
  cbor::Reader reader(message);
  const auto result = read(reader);
  return {result ? "ok" : result.error().text(), reader.position()};
}

void expect_same_outcome(const std::vector<std::uint8_t>& message) {
  const Outcome read = read_with(message, deserialize_task);
  const Outcome skipped = read_with(message, skip_task);
  EXPECT_EQ(skipped, read) << "read: " << read.result << " at " << read.position
                           << "\nskipped: " << skipped.result << " at " << skipped.position;
}

TEST(CodecTaskSkipping, TakesAndRefusesWhatReadingDoes) {
  platform::time::ScopedTimeZone zone(platform::time::kZoneWithDst);
  const std::uint8_t replacements[] = {0x00, 0x01, 0x17, 0x18, 0x1b, 0x1c, 0x20, 0x38, 0x40, 0x41,
                                       0x5f, 0x60, 0x61, 0x7f, 0x80, 0x81, 0x9f, 0xa0, 0xa1, 0xbf,
                                       0xc0, 0xc2, 0xd8, 0xe0, 0xf4, 0xf6, 0xf7, 0xf9, 0xfb, 0xff};
  for (const std::string& hex : tasks_hex()) {
    const std::vector<std::uint8_t> task = from_hex(hex);
    ASSERT_EQ(read_with(task, skip_task).result, "ok");
    expect_same_outcome(task);
    for (std::size_t at = 0; at < task.size(); ++at) {
      std::vector<std::uint8_t> damaged(task.begin(), task.begin() + at);
      expect_same_outcome(damaged);
      for (const std::uint8_t byte : replacements) {
        damaged = task;
        damaged[at] = byte;
        expect_same_outcome(damaged);
      }
      for (const std::uint8_t flip : {0x01, 0x20, 0x80}) {
        damaged = task;
        damaged[at] ^= flip;
        expect_same_outcome(damaged);
      }
      damaged = task;
      damaged.erase(damaged.begin() + static_cast<std::ptrdiff_t>(at));
      expect_same_outcome(damaged);
    }
  }
}

}  // namespace
}  // namespace kelvo_lib
