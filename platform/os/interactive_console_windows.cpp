#include "platform/os/interactive_console_windows.hpp"

#include <mutex>
#include <utility>

namespace platform::os {
namespace {

constexpr std::pair<DWORD, const char*> kEndingEvents[] = {
    {CTRL_CLOSE_EVENT, "CTRL_CLOSE_EVENT"},
    {CTRL_LOGOFF_EVENT, "CTRL_LOGOFF_EVENT"},
    {CTRL_SHUTDOWN_EVENT, "CTRL_SHUTDOWN_EVENT"},
};

const char* ending_event_name(DWORD event) {
  for (const auto& [candidate, name] : kEndingEvents) {
    if (candidate == event)
      return name;
  }
  return nullptr;
}

// Shared with the handler, which runs on threads of the system's.
struct State {
  std::mutex mutex;
  // Whether the handler still answers for the call.
  bool active = false;
  HANDLE job = nullptr;
  const char* first_ending = nullptr;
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
  }
  installed_ = SetConsoleCtrlHandler(on_event, TRUE) != 0;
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

void InteractiveConsole::release() {
  const std::lock_guard lock(state().mutex);
  state().job = nullptr;
}

std::optional<std::string> InteractiveConsole::finish() {
  if (installed_) {
    SetConsoleCtrlHandler(on_event, FALSE);
    installed_ = false;
  }
  const std::lock_guard lock(state().mutex);
  state().active = false;
  state().job = nullptr;
  if (state().first_ending == nullptr)
    return std::nullopt;
  return state().first_ending;
}

BOOL WINAPI InteractiveConsole::on_event(DWORD event) {
  // The program shares the console and gets the keyboard interrupt itself.
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT)
    return TRUE;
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
