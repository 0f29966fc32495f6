#pragma once

// The console control handling of run_interactive() (process.hpp) on Windows: keyboard
// interrupts ignored, requests to end remembered and the program's processes ended. Only one
// object may exist at a time.

#include <windows.h>
#include <optional>
#include <string>

namespace platform::os {

class InteractiveConsole {
 public:
  // Puts the control handler before every other handler of the process.
  InteractiveConsole();
  // Gives the caller its own handling back, unless finish() did.
  ~InteractiveConsole();
  InteractiveConsole(const InteractiveConsole&) = delete;
  InteractiveConsole& operator=(const InteractiveConsole&) = delete;

  // From now on a request to end terminates every process of `job`; one that came before
  // terminates it at once.
  void guard(HANDLE job);
  // A request to end no longer touches the job, which the caller may close now. `program`, the
  // process that the call waited for, has ended.
  void release(HANDLE program);

  // Gives the caller its own handling back and gives the name of the first request to end that
  // arrived since construction ("CTRL_CLOSE_EVENT").
  std::optional<std::string> finish();

  // The control handler as the system calls it, on a thread of its own, for each console event.
  // It stays registered once a call has registered it: a keyboard interrupt that ended the
  // program may reach this process only after the call has returned, and it was the program's.
  static BOOL WINAPI on_event(DWORD event);
};

}  // namespace platform::os
