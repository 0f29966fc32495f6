#include "platform/os/interactive_console_windows.hpp"

#include <cstdint>
#include <mutex>
#include <utility>

namespace platform::os {
namespace {

constexpr std::pair<DWORD, const char*> kEndingEvents[] = {
    {CTRL_CLOSE_EVENT, "CTRL_CLOSE_EVENT"},
    {CTRL_LOGOFF_EVENT, "CTRL_LOGOFF_EVENT"},
    {CTRL_SHUTDOWN_EVENT, "CTRL_SHUTDOWN_EVENT"},
};

// The console hands an event to each of its processes on a thread that it starts there; the
// program's may run and end the program before this process's has started. A keyboard interrupt
// that reaches this process this long after the program's end is still taken as the program's.
// In units of 100 ns, as the system counts time.
constexpr std::uint64_t kDeliveryAllowance = 500 * 10'000;

const char* ending_event_name(DWORD event) {
  for (const auto& [candidate, name] : kEndingEvents) {
    if (candidate == event)
      return name;
  }
  return nullptr;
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
  // Whether a call is under way: from construction to finish().
  bool active = false;
  HANDLE job = nullptr;
  const char* first_ending = nullptr;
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
    state().first_ending = nullptr;
    state().program_end = 0;
  }
  // Registered anew, so that it comes first also when the caller added handlers of its own since
  // an earlier call.
  SetConsoleCtrlHandler(on_event, FALSE);
  SetConsoleCtrlHandler(on_event, TRUE);
}

InteractiveConsole::~InteractiveConsole() {
  finish();
}

void InteractiveConsole::guard(HANDLE job) {
  const std::lock_guard lock(state().mutex);
  if (state().first_ending != nullptr) {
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

std::optional<std::string> InteractiveConsole::finish() {
  const std::lock_guard lock(state().mutex);
  state().active = false;
  state().job = nullptr;
  if (state().first_ending == nullptr)
    return std::nullopt;
  return state().first_ending;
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
  const char* name = ending_event_name(event);
  if (name == nullptr)
    return FALSE;
  {
    const std::lock_guard lock(state().mutex);
    // Too late for the call, which has returned or is about to: the caller's own handling
    // decides.
    if (!state().active)
      return FALSE;
    if (state().first_ending == nullptr)
      state().first_ending = name;
    if (state().job != nullptr)
      TerminateJobObject(state().job, CONTROL_C_EXIT);
  }
  // The system ends the process as soon as a handler of these events returns, which would leave
  // the caller no time to clean up after the program. The handler holds on instead; the process
  // ends when the caller is done, or when the system's time limit for the event runs out.
  Sleep(INFINITE);
  return TRUE;
}

}  // namespace platform::os
