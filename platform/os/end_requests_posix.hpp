#pragma once

// What run_interactive() needs of the guard of end_requests.hpp on POSIX: while its program
// runs, a handler of its own takes the requests to end in the guard's place.

#include <csignal>
#include <utility>

namespace platform::os {

inline constexpr std::pair<int, const char*> kEndRequestSignals[] = {{SIGTERM, "SIGTERM"},
                                                                     {SIGHUP, "SIGHUP"}};

// The signals that the living guard holds: those of kEndRequestSignals that the caller did not
// ignore. They are blocked on the guard's thread.
sigset_t held_end_requests();

// Remembers a request to end for the guard, as its handler does. Safe in a signal handler.
void remember_end_request(int signal);

// The first request to end that the guard has remembered, 0 if none yet; one still pending is
// not counted. Safe in a signal handler.
int first_end_request();

// The name of a request to end ("SIGTERM"); null for any other signal and for 0.
const char* end_request_name(int signal);

}  // namespace platform::os
