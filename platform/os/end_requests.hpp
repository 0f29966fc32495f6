#pragma once

// Requests to end the process, held off while work runs that must not be cut short, such as a
// change made elsewhere that has to be undone when the work fails.

#include <optional>
#include <string>

namespace platform::os {

// While a guard lives, requests to end the process are caught and remembered instead of ending
// it; its owner looks at them when it suits and then ends by itself.
// - Requests to end: SIGTERM, SIGHUP; on Windows the console events CTRL_C_EVENT,
//   CTRL_BREAK_EVENT, CTRL_CLOSE_EVENT, CTRL_LOGOFF_EVENT and CTRL_SHUTDOWN_EVENT, except the
//   keyboard interrupts that run_interactive() (process.hpp) leaves to its program. A signal that
//   the caller was ignoring when the guard began stays ignored.
// - On POSIX the signals stay blocked on the guard's thread, so that its system calls are not
//   interrupted; a handler remembers those that reach another thread. On Windows the handler
//   that receives a request holds its thread on, since the system ends the process as soon as a
//   handler of a close event returns; meanwhile the system hands out no other console event and
//   registers no console handler.
// - When the guard ends, a request that the owner took (take()) is the owner's to answer: the
//   process lives on (on Windows the handler's thread holds on until the process ends). One that
//   the owner did not take has the effect it would have had without the guard: the caller's own
//   handling gets it, by default the end of the process, before the guard's end returns.
// A guard made while another lives joins it: both see the same requests, and the end of the
// outer one settles them. Guards are made and ended on one thread.
class EndRequests {
 public:
  EndRequests();
  ~EndRequests();
  EndRequests(const EndRequests&) = delete;
  EndRequests& operator=(const EndRequests&) = delete;

  // The name of the first request to end that arrived while the guard lived ("SIGTERM",
  // "CTRL_CLOSE_EVENT"). Once it has given one, the owner is to end by itself.
  std::optional<std::string> take();
};

}  // namespace platform::os
