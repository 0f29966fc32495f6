// A state encoded by an independent encoder (testdata/state_fixture.py) decodes to the records
// that the same rule builds here.

#include <cstdlib>
#include <stdio.h>
#include <string>
#include <vector>

#include "kelvo_lib/src/codec/state.hpp"
#include "platform/time/scoped_time_zone_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

using platform::time::DateTime;

constexpr std::uint64_t kTasks = 1000;
constexpr std::int64_t kBase = 1704067200;  // 2024-01-01T00:00:00Z

std::vector<std::uint8_t> fixture(std::uint64_t tasks) {
  const char* source = std::getenv("KELVO_SOURCE_DIR");
  const std::string command = std::string("/usr/bin/python3 ") + (source ? source : ".") +
                              "/kelvo_lib/src/codec/testdata/state_fixture.py " +
                              std::to_string(tasks);
  std::vector<std::uint8_t> bytes;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr)
    return bytes;
  std::uint8_t buffer[65536];
  std::size_t read;
  while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + read);
  pclose(pipe);
  return bytes;
}

DateTime at_minute(std::uint64_t minutes) {
  return *DateTime::from_unix(kBase + static_cast<std::int64_t>(minutes) * 60, 0, 0);
}

TaskResult result(std::uint64_t i) {
  switch (i % 6) {
    case 0:
      return {TaskResult::Success{}};
    case 1:
      return {TaskResult::Failed{static_cast<std::int32_t>(i % 256) - 128}};
    case 2:
      return {TaskResult::FailedToSpawn{"spawn " + std::to_string(i)}};
    case 3:
      return {TaskResult::Killed{}};
    case 4:
      return {TaskResult::Errored{}};
    default:
      return {TaskResult::DependencyFailed{}};
  }
}

TaskStatus status(std::uint64_t i) {
  const DateTime enqueued = at_minute(i + 1), start = at_minute(i + 2), end = at_minute(i + 3);
  switch (i % 7) {
    case 0:
      return {TaskStatus::Queued{enqueued}};
    case 1:
      return {TaskStatus::Running{enqueued, start}};
    case 2:
      return {TaskStatus::Paused{enqueued, start}};
    case 3:
      return {TaskStatus::Done{enqueued, start, end, result(i)}};
    case 4:
      return {TaskStatus::Stashed{}};
    case 5:
      return {TaskStatus::Stashed{enqueued}};
    default:
      return {TaskStatus::Locked{TaskStatus{TaskStatus::Queued{enqueued}}}};
  }
}

Task task(std::uint64_t i) {
  const std::string index = std::to_string(i);
  Task task;
  task.id = i;
  task.created_at = at_minute(i);
  task.original_command = "echo " + index;
  task.command = "echo " + index + " # \xc3\xbc";
  task.path = "/work/" + index;
  task.envs = {{"INDEX", index}, {"PATH", "/usr/bin"}};
  task.group = "g" + std::to_string(i % 3);
  if (i > 1)
    task.dependencies = {i - 1};
  task.priority = static_cast<std::int32_t>(i % 5) - 2;
  if (i % 2 == 0)
    task.label = "label " + index;
  task.status = status(i);
  return task;
}

TEST(CodecStateRoundTrip, StateEncodedElsewhereDecodesToTheExpectedRecords) {
  const platform::time::ScopedTimeZone utc("UTC0");
  const std::vector<std::uint8_t> payload = fixture(kTasks);
  ASSERT_FALSE(payload.empty()) << "the fixture generator did not run";

  cbor::Reader reader(payload);
  const auto state = deserialize_state(reader);
  ASSERT_TRUE(state) << state.error().text();
  EXPECT_EQ(reader.remaining(), 0u);

  ASSERT_EQ(state->tasks.size(), kTasks);
  for (std::uint64_t i = 1; i <= kTasks; ++i) {
    ASSERT_EQ(state->tasks.at(i), task(i)) << "task " << i;
  }
  const std::map<std::string, Group> groups{{"g0", {GroupStatus::Running, 1}},
                                            {"g1", {GroupStatus::Paused, 4}},
                                            {"g2", {GroupStatus::Reset, 0}}};
  EXPECT_EQ(state->groups, groups);
}

}  // namespace
}  // namespace kelvo_lib
