#pragma once

// Requests to end the process, held off while work runs that must not be cut short, such as a
// change made elsewhere that has to be undone when the work fails.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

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
// - A notice given to the guard hears of the first request as soon as it arrives, also while the
//   owner is busy elsewhere, on a thread other than the guard's (on Windows the handler's, on
//   POSIX one of the guard's own); the guard's end waits for it, and after the end it hears of
//   nothing. It must not call into the guard.
// A guard made while another lives joins it: both see the same requests, the end of the outer
// one settles them, and only the outer one's notice hears of them. Guards are made and ended on
// one thread.
class EndRequests {
 public:
  using Notice = std::function<void(std::string_view request)>;

  explicit EndRequests(Notice notice = nullptr);
  ~EndRequests();
  EndRequests(const EndRequests&) = delete;
  EndRequests& operator=(const EndRequests&) = delete;

  // The name of the first request to end that arrived while the guard lived ("SIGTERM",
  // "CTRL_CLOSE_EVENT"). Once it has given one, the owner is to end by itself.
  std::optional<std::string> take();
};

}  // namespace platform::os
