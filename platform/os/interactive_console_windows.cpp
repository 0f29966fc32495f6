#include "platform/os/interactive_console_windows.hpp"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <mutex>

#include "platform/os/end_requests_windows.hpp"

namespace platform::os {
namespace {

constexpr DWORD kEndingEvents[] = {CTRL_CLOSE_EVENT, CTRL_LOGOFF_EVENT, CTRL_SHUTDOWN_EVENT};

// The console hands an event to each of its processes on a thread that it starts there; the
// program's may run and end the program before this process's has started. A keyboard interrupt
// that reaches this process this long after the program's end is still taken as the program's.
// In units of 100 ns, as the system counts time.
constexpr std::uint64_t kDeliveryAllowance = 500 * 10'000;

bool is_ending_event(DWORD event) {
  return std::find(std::begin(kEndingEvents), std::end(kEndingEvents), event) !=
         std::end(kEndingEvents);
}

std::uint64_t ticks(const FILETIME& time) {
  return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

std::uint64_t now() {
  FILETIME time;
  GetSystemTimeAsFileTime(&time);
  return ticks(time);
}

// When the process ended; now when it has not quite ended (terminated, not yet gone).
std::uint64_t end_time(HANDLE process) {
  FILETIME created, exited, kernel, user;
  if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0 &&
      GetProcessTimes(process, &created, &exited, &kernel, &user)) {
    return ticks(exited);
  }
  return now();
}

// When the event that the calling handler thread delivers reached this process: the thread was
// started for it.
std::uint64_t event_time() {
  FILETIME created, exited, kernel, user;
  if (GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user))
    return ticks(created);
  return now();
}

// Shared with the handler, which runs on threads of the system's.
struct State {
  std::mutex mutex;
  // Whether a call is under way: from construction to destruction.
  bool active = false;
  HANDLE job = nullptr;
  // A request to end came while the call was under way.
  bool end_requested = false;
  // When the program of the latest call ended; 0 while it has not.
  std::uint64_t program_end = 0;
};

State& state() {
  static State shared;
  return shared;
}

}  // namespace

InteractiveConsole::InteractiveConsole() {
  {
    const std::lock_guard lock(state().mutex);
    state().active = true;
    state().job = nullptr;
    state().end_requested = false;
    state().program_end = 0;
  }
  hand_console_events_first_to(on_event);
}

InteractiveConsole::~InteractiveConsole() {
  const std::lock_guard lock(state().mutex);
  state().active = false;
  state().job = nullptr;
}

void InteractiveConsole::guard(HANDLE job) {
  const std::lock_guard lock(state().mutex);
  if (state().end_requested) {
    TerminateJobObject(job, CONTROL_C_EXIT);
  }
  state().job = job;
}

void InteractiveConsole::release(HANDLE program) {
  const std::uint64_t ended = end_time(program);
  const std::lock_guard lock(state().mutex);
  state().job = nullptr;
  state().program_end = ended;
}

bool InteractiveConsole::end_requested() const {
  const std::lock_guard lock(state().mutex);
  return state().end_requested;
}

BOOL WINAPI InteractiveConsole::on_event(DWORD event) {
  // The program shares the console and gets the keyboard interrupt itself.
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
    const std::uint64_t reached = event_time();
    const std::lock_guard lock(state().mutex);
    const bool programs = state().active || (state().program_end != 0 &&
                                             reached <= state().program_end + kDeliveryAllowance);
    return programs ? TRUE : FALSE;
  }
  if (is_ending_event(event)) {
    const std::lock_guard lock(state().mutex);
    if (state().active) {
      state().end_requested = true;
      if (state().job != nullptr)
        TerminateJobObject(state().job, CONTROL_C_EXIT);
    }
  }
  // The guard takes it next: it remembers the request and holds the process until the caller has
  // cleaned up after the program.
  return FALSE;
}

}  // namespace platform::os
