#pragma once

// The task state that `wait --status` waits for.

#include "platform/debug/formatter.hpp"

namespace kelvo {

enum class WaitStatus { Done, Success, Queued, Running };

void debug_fmt(platform::debug::Formatter& f, WaitStatus status);

}  // namespace kelvo
