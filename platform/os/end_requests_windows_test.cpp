#include "platform/os/end_requests.hpp"

#include <windows.h>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/os/child_process_windows_test_support.hpp"
#include "platform/os/end_requests_test_support.hpp"
#include "platform/os/end_requests_windows.hpp"
#include "platform/os/file.hpp"
#include "platform/os/path_text.hpp"
#include "platform/os/platform_test_support.hpp"
#include "platform/os/temp_dir.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

using namespace std::chrono_literals;

constexpr const char* kMarkVariable = "KELVO_TEST_MARK";

// Whether the flag is set within half a minute.
bool set_soon(const std::atomic<bool>& flag) {
  for (int attempt = 0; attempt < 600 && !flag; ++attempt)
    std::this_thread::sleep_for(50ms);
  return flag;
}

// The handler called as the system calls it, on a thread of its own, which the test leaves to
// itself: the handler may hold it until the process ends.
class HandlerCall {
 public:
  explicit HandlerCall(DWORD event) : outcome_(std::make_shared<Outcome>()) {
    std::thread([event, outcome = outcome_] {
      outcome->answer = on_end_request_event(event);
      outcome->returned = true;
    }).detach();
  }

  bool returned_soon() const { return set_soon(outcome_->returned); }
  // Still holding a while later: a handler that was let go returns at once.
  bool holds_on() const {
    std::this_thread::sleep_for(300ms);
    return !outcome_->returned;
  }
  BOOL answer() const { return outcome_->answer; }

 private:
  struct Outcome {
    std::atomic<bool> returned = false;
    std::atomic<BOOL> answer = -1;
  };
  std::shared_ptr<Outcome> outcome_;
};

TEST(OsEndRequests, EveryRequestIsHeldWhileTheGuardLivesAndTheOwnerEndsTheProcess) {
  const std::pair<DWORD, std::string> events[] = {
      {CTRL_C_EVENT, "CTRL_C_EVENT"},
      {CTRL_BREAK_EVENT, "CTRL_BREAK_EVENT"},
      {CTRL_CLOSE_EVENT, "CTRL_CLOSE_EVENT"},
      {CTRL_LOGOFF_EVENT, "CTRL_LOGOFF_EVENT"},
      {CTRL_SHUTDOWN_EVENT, "CTRL_SHUTDOWN_EVENT"},
  };
  for (const auto& [event, name] : events) {
    std::optional<HandlerCall> call;
    {
      EndRequests guard;
      call.emplace(event);
      EXPECT_EQ(testing::take_soon(guard), name);
      EXPECT_TRUE(call->holds_on()) << name;
    }
    // Taken: the process ends when the owner is done, not by the system's handling.
    EXPECT_TRUE(call->holds_on()) << name;
  }
}

TEST(OsEndRequests, ARequestThatNobodyTookGoesToTheNextHandlerWhenTheGuardEnds) {
  std::optional<HandlerCall> call;
  {
    EndRequests guard;
    call.emplace(CTRL_CLOSE_EVENT);
    EXPECT_TRUE(call->holds_on());
  }
  ASSERT_TRUE(call->returned_soon());
  EXPECT_EQ(call->answer(), FALSE);

  // Without a guard, at once.
  EXPECT_EQ(on_end_request_event(CTRL_CLOSE_EVENT), FALSE);
}

TEST(OsEndRequests, TheNoticeHearsOfARequestAtOnceWhileTheOwnerWaits) {
  testing::HeardRequests heard;
  std::optional<HandlerCall> call;
  {
    EndRequests guard(heard.notice());
    call.emplace(CTRL_BREAK_EVENT);
    // The owner does not look for it: its thread only waits.
    ASSERT_TRUE(heard.heard_soon());
  }
  EXPECT_EQ(heard.requests(), std::vector<std::string>{"CTRL_BREAK_EVENT"});
  // Not taken: on to the next handler.
  ASSERT_TRUE(call->returned_soon());
  EXPECT_EQ(call->answer(), FALSE);
}

// The caller's own handling of console events, registered before any guard: it notes them and
// keeps the process alive.
std::atomic<bool> reached_caller = false;
BOOL WINAPI note_for_caller(DWORD) {
  reached_caller = true;
  return TRUE;
}

// Registered after the guard's handler, so that it sees each event first and hands it on.
std::atomic<bool> arrived = false;
BOOL WINAPI note_arrival(DWORD) {
  arrived = true;
  return FALSE;
}

// The child's part, in a console of its own: a keyboard interrupt to the whole console within a
// guard, first left alone, then taken by the owner. Nothing registers a handler after the guard
// has taken one: the handler holding on keeps the system's lock. Each failure has an exit code
// of its own.
int interrupt_within_guards() {
  SetConsoleCtrlHandler(note_for_caller, TRUE);
  {
    EndRequests guard;
    SetConsoleCtrlHandler(note_arrival, TRUE);
    GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    if (!set_soon(arrived))
      return 2;
    std::this_thread::sleep_for(300ms);
    if (reached_caller)
      return 3;
  }
  if (!set_soon(reached_caller))
    return 4;
  reached_caller = false;
  std::optional<std::string> taken;
  {
    EndRequests guard;
    GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    taken = testing::take_soon(guard);
    if (!taken)
      return 5;
  }
  std::this_thread::sleep_for(300ms);
  if (reached_caller)
    return 6;
  auto mark = File::create(path_from_text(environment_variable(kMarkVariable).value_or("")));
  if (!mark || !mark->write_all(*taken))
    return 7;
  return 0;
}
const testing::ChildPart guarded_interrupts("interrupt within guards", interrupt_within_guards);

TEST(OsEndRequests, AKeyboardInterruptFromTheConsoleIsHeldAndPassedOnIfNobodyTookIt) {
  auto dir = TempDir::create();
  ASSERT_TRUE(dir);
  const std::filesystem::path mark = dir->path() / "mark";
  const auto ended = testing::run_child_in_new_console("interrupt within guards",
                                                       {{kMarkVariable, path_to_text(mark)}});
  ASSERT_TRUE(std::holds_alternative<DWORD>(ended)) << std::get<std::string>(ended);
  EXPECT_EQ(std::get<DWORD>(ended), 0u);
  EXPECT_EQ(testing::file_text(mark), "CTRL_C_EVENT");
}

}  // namespace
}  // namespace platform::os
