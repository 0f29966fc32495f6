#pragma once

// The console control handler of the guard of end_requests.hpp on Windows.

#include <windows.h>

namespace platform::os {

// As the system calls it, on a thread of its own for each console event. The first guard
// registers it, once: the system calls the handlers while it holds a lock that
// SetConsoleCtrlHandler waits for, so that no handler may be registered while the guard's holds
// on. It stays registered, and hands every event on to the next handler while no guard lives.
BOOL WINAPI on_end_request_event(DWORD event);

// Makes `handler` see each console event before the guard does, as if it were registered after
// the guard's handler; an event for which it returns TRUE is not the guard's. For
// run_interactive(), whose program shares the console. It stays in place.
void hand_console_events_first_to(PHANDLER_ROUTINE handler);

}  // namespace platform::os
