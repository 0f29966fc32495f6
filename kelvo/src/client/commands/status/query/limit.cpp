#include "kelvo/src/client/commands/status/query/limit.hpp"

#include <charconv>
#include <string>

namespace kelvo {
namespace {

// The count in decimal, or why it is none.
platform::Expected<std::uint64_t, std::string> read_count(std::string_view text) {
  std::uint64_t count = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (ec == std::errc::result_out_of_range) {
    return platform::Unexpected{std::string("number too large to fit in target type")};
  }
  if (ec != std::errc{} || end != text.data() + text.size()) {
    return platform::Unexpected{std::string("invalid digit found in string")};
  }
  return count;
}

}  // namespace

platform::Expected<Limit, platform::log::Report> limit_from(const Pair& condition) {
  using platform::log::Report;
  Limit limit;
  const Rule side = condition.inner.at(0).rule;
  if (side != Rule::first && side != Rule::last) {
    return platform::Unexpected{Report("Expected either of [first|last]")};
  }
  limit.position = side == Rule::first ? LimitPosition::First : LimitPosition::Last;
  const auto count = read_count(condition.inner.at(1).text);
  if (!count) {
    return platform::Unexpected{
        Report(count.error()).wrap("Expected a number 0 for limit condition")};
  }
  if (*count == 0)
    return platform::Unexpected{Report("Expected a number >0 for limit condition")};
  limit.count = *count;
  return limit;
}

}  // namespace kelvo
