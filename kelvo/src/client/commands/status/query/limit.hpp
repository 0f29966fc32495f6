#pragma once

#include <cstdint>

#include "kelvo/src/client/commands/status/query/syntax.hpp"
#include "platform/log/report.hpp"

namespace kelvo {

enum class LimitPosition { First, Last };

struct Limit {
  LimitPosition position = LimitPosition::First;
  // Never 0.
  std::uint64_t count = 1;
};

// The limit of a `limit_condition` pair: "first" or "last", then a count above 0.
platform::Expected<Limit, platform::log::Report> limit_from(const Pair& condition);

}  // namespace kelvo
