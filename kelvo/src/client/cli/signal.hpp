#pragma once

// The signal that `kill --signal` asks the daemon to send.
// TODO(cli): replace by the request model's Signal once it exists in kelvo_lib.

#include "platform/debug/formatter.hpp"

namespace kelvo {

enum class Signal { SigInt, SigKill, SigTerm, SigCont, SigStop };

void debug_fmt(platform::debug::Formatter& f, Signal signal);

}  // namespace kelvo
