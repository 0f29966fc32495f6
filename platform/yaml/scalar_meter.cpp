#include "platform/yaml/scalar_meter.hpp"

namespace platform::yaml {
namespace {

// "\U0001F600" has a backslash and nine more bytes.
constexpr int kLongestEscapeTail = 9;

}  // namespace

std::uint64_t ScalarMeter::measure(std::string_view text, std::size_t begin, std::size_t end) {
  if (begin != begin_) {
    *this = ScalarMeter{};
    begin_ = begin;
    measured_to_ = begin;
  }
  for (; measured_to_ < end; ++measured_to_) {
    const char c = text[measured_to_];
    const bool line_break = c == '\n' || c == '\r';
    const bool blank = c == ' ' || c == '\t';
    if (in_comment_) {
      in_comment_ = !line_break;
    } else if (escaped_left_ > 0) {
      --escaped_left_;
    } else if (c == '#' && after_blank_) {
      in_comment_ = true;
    } else if (c == '\\') {
      escaped_left_ = kLongestEscapeTail;
    } else if (!blank && !line_break && c != '"' && c != '\'') {
      ++count_;
    }
    after_blank_ = blank || line_break;
  }
  return count_;
}

}  // namespace platform::yaml
