#include "platform/time/parse_error.hpp"

namespace platform::time {

std::string_view message(ParseError error) {
  switch (error) {
    case ParseError::InvalidCharacters:
      return "input contains invalid characters";
    case ParseError::PrematureEnd:
      return "premature end of input";
    case ParseError::TrailingInput:
      return "trailing input";
    case ParseError::OutOfRange:
      return "input is out of range";
    case ParseError::Impossible:
      return "no possible date and time matching input";
  }
  return "";
}

}  // namespace platform::time
