#include "kelvo_lib/src/codec/request_writer.hpp"

#include <fmt/format.h>

#include "platform/os/path_text.hpp"
#include "platform/os/platform_test_support.hpp"
#include "platform/time/rfc3339.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

platform::time::DateTime at(const char* text) {
  return *platform::time::parse_rfc3339(text);
}
TaskSelection ids(std::vector<std::uint64_t> ids) {
  return {TaskSelection::TaskIds{std::move(ids)}};
}
TaskSelection group(const char* name) {
  return {TaskSelection::Group{name}};
}
TaskSelection all() {
  return {TaskSelection::All{}};
}

std::string hex(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  for (const std::uint8_t byte : bytes)
    text += fmt::format("{}{:02X}", text.empty() ? "" : " ", byte);
  return text;
}

TEST(CodecRequestWriter, EncodesEveryVariantToExactBytes) {
  struct Case {
    Request request;
    const char* bytes;
  };
  const Case cases[] = {
      {Request{Request::Status{}}, "66 53 74 61 74 75 73"},
      {Request{StartRequest{ids({3})}},
       "A1 65 53 74 61 72 74 A1 65 74 61 73 6B 73 A1 67 54 61 73 6B 49 64 73 81 03"},
      {Request{KillRequest{all(), std::nullopt}},
       "A1 64 4B 69 6C 6C A2 65 74 61 73 6B 73 63 41 6C 6C 66 73 69 67 6E 61 6C F6"},
      {Request{KillRequest{ids({1}), Signal::SigTerm}},
       "A1 64 4B 69 6C 6C A2 65 74 61 73 6B 73 A1 67 54 61 73 6B 49 64 73 81 01 66 73 69 67 6E 61 "
       "6C 67 53 69 67 54 65 72 6D"},
      {Request{PauseRequest{group("default"), false}},
       "A1 65 50 61 75 73 65 A2 65 74 61 73 6B 73 A1 65 47 72 6F 75 70 67 64 65 66 61 75 6C 74 64 "
       "77 61 69 74 F4"},
      {Request{ShutdownMode::Graceful},
       "A1 6E 44 61 65 6D 6F 6E 53 68 75 74 64 6F 77 6E 68 47 72 61 63 65 66 75 6C"},
      {Request{ShutdownMode::Emergency},
       "A1 6E 44 61 65 6D 6F 6E 53 68 75 74 64 6F 77 6E 69 45 6D 65 72 67 65 6E 63 79"},
      {Request{AddRequest{"ls",
                          "/tmp",
                          {{"A", "1"}},
                          true,
                          false,
                          "default",
                          at("2026-03-01T09:30:00+01:00"),
                          {1, 2},
                          -1,
                          "x"}},
       "A1 63 41 64 64 AA 67 63 6F 6D 6D 61 6E 64 62 6C 73 64 70 61 74 68 64 2F 74 6D 70 64 65 6E "
       "76 73 A1 61 41 61 31 71 73 74 61 72 74 5F 69 6D 6D 65 64 69 61 74 65 6C 79 F5 67 73 74 61 "
       "73 68 65 64 F4 65 67 72 6F 75 70 67 64 65 66 61 75 6C 74 6A 65 6E 71 75 65 75 65 5F 61 74 "
       "78 19 32 30 32 36 2D 30 33 2D 30 31 54 30 39 3A 33 30 3A 30 30 2B 30 31 3A 30 30 6C 64 65 "
       "70 65 6E 64 65 6E 63 69 65 73 82 01 02 68 70 72 69 6F 72 69 74 79 20 65 6C 61 62 65 6C 61 "
       "78"},
      {Request{AddRequest{
           "ls", "/tmp", {}, false, true, "default", std::nullopt, {}, std::nullopt, std::nullopt}},
       "A1 63 41 64 64 AA 67 63 6F 6D 6D 61 6E 64 62 6C 73 64 70 61 74 68 64 2F 74 6D 70 64 65 6E "
       "76 73 A0 71 73 74 61 72 74 5F 69 6D 6D 65 64 69 61 74 65 6C 79 F4 67 73 74 61 73 68 65 64 "
       "F5 65 67 72 6F 75 70 67 64 65 66 61 75 6C 74 6A 65 6E 71 75 65 75 65 5F 61 74 F6 6C 64 65 "
       "70 65 6E 64 65 6E 63 69 65 73 80 68 70 72 69 6F 72 69 74 79 F6 65 6C 61 62 65 6C F6"},
      {Request{Request::Remove{
           {23, 24, 255, 256, 65535, 65536, 0xFFFF'FFFF, 0x1'0000'0000, UINT64_MAX}}},
       "A1 66 52 65 6D 6F 76 65 89 17 18 18 18 FF 19 01 00 19 FF FF 1A 00 01 00 00 1A FF FF FF FF "
       "1B 00 00 00 01 00 00 00 00 1B FF FF FF FF FF FF FF FF"},
      {Request{SwitchRequest{1, 2}},
       "A1 66 53 77 69 74 63 68 A2 69 74 61 73 6B 5F 69 64 5F 31 01 69 74 61 73 6B 5F 69 64 5F 32 "
       "02"},
      {Request{StashRequest{group("g"), at("2026-03-01T08:30:00.250Z")}},
       "A1 65 53 74 61 73 68 A2 65 74 61 73 6B 73 A1 65 47 72 6F 75 70 61 67 6A 65 6E 71 75 65 75 "
       "65 5F 61 74 78 18 32 30 32 36 2D 30 33 2D 30 31 54 30 38 3A 33 30 3A 30 30 2E 32 35 30 5A"},
      {Request{EnqueueRequest{ids({}), std::nullopt}},
       "A1 67 45 6E 71 75 65 75 65 A2 65 74 61 73 6B 73 A1 67 54 61 73 6B 49 64 73 80 6A 65 6E 71 "
       "75 65 75 65 5F 61 74 F6"},
      {Request{RestartRequest{{TaskToRestart{5, "a", "/p", std::nullopt, -24}}, true, false}},
       "A1 67 52 65 73 74 61 72 74 A3 65 74 61 73 6B 73 81 A5 67 74 61 73 6B 5F 69 64 05 70 6F 72 "
       "69 67 69 6E 61 6C 5F 63 6F 6D 6D 61 6E 64 61 61 64 70 61 74 68 62 2F 70 65 6C 61 62 65 6C "
       "F6 68 70 72 69 6F 72 69 74 79 37 71 73 74 61 72 74 5F 69 6D 6D 65 64 69 61 74 65 6C 79 F5 "
       "67 73 74 61 73 68 65 64 F4"},
      {Request{SendRequest{7, "yes\n"}},
       "A1 64 53 65 6E 64 A2 67 74 61 73 6B 5F 69 64 07 65 69 6E 70 75 74 64 79 65 73 0A"},
      {Request{Request::EditRequest{{1}}}, "A1 6B 45 64 69 74 52 65 71 75 65 73 74 81 01"},
      {Request{Request::EditRestore{{2}}}, "A1 6B 45 64 69 74 52 65 73 74 6F 72 65 81 02"},
      {Request{Request::EditedTasks{{EditableTask{1, "cmd", "/p", "", -25},
                                     EditableTask{2, "c", "/q", std::nullopt, INT32_MIN}}}},
       "A1 6B 45 64 69 74 65 64 54 61 73 6B 73 82 A5 62 69 64 01 67 63 6F 6D 6D 61 6E 64 63 63 6D "
       "64 64 70 61 74 68 62 2F 70 65 6C 61 62 65 6C 60 68 70 72 69 6F 72 69 74 79 38 18 A5 62 69 "
       "64 02 67 63 6F 6D 6D 61 6E 64 61 63 64 70 61 74 68 62 2F 71 65 6C 61 62 65 6C F6 68 70 72 "
       "69 6F 72 69 74 79 3A 7F FF FF FF"},
      {Request{EnvChange{EnvChange::Set{1, "K", "V"}}},
       "A1 63 45 6E 76 A1 63 53 65 74 A3 67 74 61 73 6B 5F 69 64 01 63 6B 65 79 61 4B 65 76 61 6C "
       "75 65 61 56"},
      {Request{EnvChange{EnvChange::Unset{1, "K"}}},
       "A1 63 45 6E 76 A1 65 55 6E 73 65 74 A2 67 74 61 73 6B 5F 69 64 01 63 6B 65 79 61 4B"},
      {Request{GroupAction{GroupAction::List{}}}, "A1 65 47 72 6F 75 70 64 4C 69 73 74"},
      {Request{GroupAction{GroupAction::Remove{"g"}}},
       "A1 65 47 72 6F 75 70 A1 66 52 65 6D 6F 76 65 61 67"},
      {Request{GroupAction{GroupAction::Add{"g", std::nullopt}}},
       "A1 65 47 72 6F 75 70 A1 63 41 64 64 A2 64 6E 61 6D 65 61 67 6E 70 61 72 61 6C 6C 65 6C 5F "
       "74 61 73 6B 73 F6"},
      {Request{GroupAction{GroupAction::Add{"g", 3}}},
       "A1 65 47 72 6F 75 70 A1 63 41 64 64 A2 64 6E 61 6D 65 61 67 6E 70 61 72 61 6C 6C 65 6C 5F "
       "74 61 73 6B 73 03"},
      {Request{ParallelRequest{0, "default"}},
       "A1 68 50 61 72 61 6C 6C 65 6C A2 6E 70 61 72 61 6C 6C 65 6C 5F 74 61 73 6B 73 00 65 67 72 "
       "6F 75 70 67 64 65 66 61 75 6C 74"},
      {Request{LogRequest{all(), true, 10}},
       "A1 63 4C 6F 67 A3 65 74 61 73 6B 73 63 41 6C 6C 69 73 65 6E 64 5F 6C 6F 67 73 F5 65 6C 69 "
       "6E 65 73 0A"},
      {Request{StreamRequest{ids({1}), std::nullopt}},
       "A1 66 53 74 72 65 61 6D A2 65 74 61 73 6B 73 A1 67 54 61 73 6B 49 64 73 81 01 65 6C 69 6E "
       "65 73 F6"},
      {Request{ResetRequest{{ResetScope::All{}}}},
       "A1 65 52 65 73 65 74 A1 66 74 61 72 67 65 74 63 41 6C 6C"},
      {Request{ResetRequest{{ResetScope::Groups{{"a", "b"}}}}},
       "A1 65 52 65 73 65 74 A1 66 74 61 72 67 65 74 A1 66 47 72 6F 75 70 73 82 61 61 61 62"},
      {Request{CleanRequest{true, std::nullopt}},
       "A1 65 43 6C 65 61 6E A2 6F 73 75 63 63 65 73 73 66 75 6C 5F 6F 6E 6C 79 F5 65 67 72 6F 75 "
       "70 F6"},
      {Request{CleanRequest{false, "g"}},
       "A1 65 43 6C 65 61 6E A2 6F 73 75 63 63 65 73 73 66 75 6C 5F 6F 6E 6C 79 F4 65 67 72 6F 75 "
       "70 61 67"},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> out;
    ASSERT_TRUE(serialize_request(c.request, out).has_value()) << c.request.name();
    EXPECT_EQ(hex(out), c.bytes) << platform::debug::to_debug(c.request);
  }
}

TEST(CodecRequestWriter, APathThatIsNotUtf8FailsTheWholeRequest) {
  const std::filesystem::path bad =
      platform::os::path_from_text("/tmp/" + std::string(platform::os::testing::kNotUnicode));
  const Request requests[] = {
      Request{AddRequest{
          "ls", bad, {}, false, false, "default", std::nullopt, {}, std::nullopt, std::nullopt}},
      Request{RestartRequest{{TaskToRestart{1, "a", "/ok", std::nullopt, 0},
                              TaskToRestart{2, "b", bad, std::nullopt, 0}},
                             false,
                             false}},
      Request{Request::EditedTasks{{EditableTask{1, "a", bad, std::nullopt, 0}}}},
  };
  for (const Request& request : requests) {
    std::vector<std::uint8_t> out;
    const auto written = serialize_request(request, out);
    ASSERT_FALSE(written.has_value()) << request.name();
    EXPECT_EQ(platform::debug::to_debug(written.error()),
              "Value(\"path contains invalid UTF-8 characters\")");
  }
}

}  // namespace
}  // namespace kelvo_lib
