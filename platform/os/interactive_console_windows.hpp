#pragma once

// The console control handling of run_interactive() (process.hpp) on Windows, within the guard
// of end_requests.hpp: keyboard interrupts left to the program, requests to end passed on to the
// guard once the program's processes are ended. Only one object may exist at a time, while a
// guard lives.

#include <windows.h>

namespace platform::os {

class InteractiveConsole {
 public:
  // Lets the control handler see each console event before the guard does.
  InteractiveConsole();
  // Keyboard interrupts are the caller's again, but for those that come soon after the program's
  // end (see on_event).
  ~InteractiveConsole();
  InteractiveConsole(const InteractiveConsole&) = delete;
  InteractiveConsole& operator=(const InteractiveConsole&) = delete;

  // From now on a request to end terminates every process of `job`; one that came since
  // construction terminates it at once.
  void guard(HANDLE job);
  // A request to end no longer touches the job, which the caller may close now. `program`, the
  // process that the call waited for, has ended.
  void release(HANDLE program);
  // Whether a request to end came while this object lived. The handler ends the program before it
  // hands the request on to the guard, so the guard may get it only just after the program's end.
  bool end_requested() const;

  // The control handler, as the guard's handler calls it on the system's thread for each console
  // event; TRUE keeps the event from the guard. It stays in place once a call has put it there: a
  // keyboard interrupt that ended the program may reach this process only after the call has
  // returned, and it was the program's.
  static BOOL WINAPI on_event(DWORD event);
};

}  // namespace platform::os
