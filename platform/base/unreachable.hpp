#pragma once

// The end of a switch with a case for every enumerator, which -Wswitch checks: no other value
// gets there, so the function needs no return after it. std::unreachable before C++23.

namespace platform {

[[noreturn]] inline void unreachable() {
  __builtin_unreachable();
}

}  // namespace platform
