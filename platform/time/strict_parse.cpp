#include "platform/time/strict_parse.hpp"

#include <optional>

namespace platform::time {
namespace {

// Reads fields one after another; the first failure sticks and later reads do nothing.
class StrictReader {
 public:
  explicit StrictReader(std::string_view text) : text_(text) {}

  // A number of exactly `width` digits within [low, high]; 0 after a failure.
  unsigned number(std::size_t width, unsigned low, unsigned high) {
    unsigned value = 0;
    for (std::size_t i = 0; i < width && !error_; ++i) {
      if (at_ >= text_.size()) {
        error_ = ParseError::PrematureEnd;
      } else if (text_[at_] < '0' || text_[at_] > '9') {
        error_ = ParseError::InvalidCharacters;
      } else {
        value = value * 10 + static_cast<unsigned>(text_[at_++] - '0');
      }
    }
    if (!error_ && (value < low || value > high))
      error_ = ParseError::OutOfRange;
    return error_ ? 0 : value;
  }

  void separator(char expected) {
    if (error_)
      return;
    if (at_ >= text_.size()) {
      error_ = ParseError::PrematureEnd;
    } else if (text_[at_] != expected) {
      error_ = ParseError::InvalidCharacters;
    } else {
      ++at_;
    }
  }

  void skip_white_space() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || (text_[at_] >= '\t' && text_[at_] <= '\r'))) {
      ++at_;
    }
  }

  CivilDate date() {
    CivilDate date;
    date.year = number(4, 0, 9999);
    separator('-');
    date.month = number(2, 1, 12);
    separator('-');
    date.day = number(2, 1, 31);
    if (!error_ && date.day > days_in_month(date.year, date.month))
      error_ = ParseError::OutOfRange;
    return date;
  }

  TimeOfDay time() {
    TimeOfDay time;
    time.hour = number(2, 0, 23);
    separator(':');
    time.minute = number(2, 0, 59);
    separator(':');
    time.second = number(2, 0, 59);
    return time;
  }

  // The value when every field was read and nothing follows.
  template <typename T>
  Expected<T, ParseError> finish(T value) const {
    if (error_)
      return Unexpected{*error_};
    if (at_ != text_.size())
      return Unexpected{ParseError::TrailingInput};
    return value;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::optional<ParseError> error_;
};

}  // namespace

Expected<CivilDate, ParseError> parse_strict_date(std::string_view text) {
  StrictReader reader(text);
  const CivilDate date = reader.date();
  return reader.finish(date);
}

Expected<TimeOfDay, ParseError> parse_strict_time(std::string_view text) {
  StrictReader reader(text);
  const TimeOfDay time = reader.time();
  return reader.finish(time);
}

Expected<LocalFields, ParseError> parse_strict_date_time(std::string_view text) {
  StrictReader reader(text);
  const CivilDate date = reader.date();
  reader.skip_white_space();
  const TimeOfDay time = reader.time();
  return reader.finish(
      LocalFields{.date = date, .hour = time.hour, .minute = time.minute, .second = time.second});
}

}  // namespace platform::time
