#pragma once

// strftime-style formatting of date-times, checked before use: a format is parsed once, and one
// that holds a conversion it cannot render is refused with a message that names it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/expected.hpp"
#include "platform/time/date_time.hpp"

namespace platform::time {

// Conversions: %Y %C %y %G %g %m %b %h %B %d %e %j %a %A %u %w %U %W %V %H %k %I %l %M %S %p %P
// %s %z %:z %Z (the offset, as a zone of fixed offset has no other name) %c %x %X %D %F %T %R %r
// %n %t %%; numeric ones take the flags "-" (no padding), "_" (spaces) and "0" (zeros). Names are
// the English ones, whatever the locale.
class TimeFormat {
 public:
  static Expected<TimeFormat, std::string> parse(std::string_view format);

  // The value as a clock at its own offset shows it.
  std::string render(const DateTime& value) const;

  struct Item {
    // The conversion letter, or 0 for literal text.
    char conversion = 0;
    char padding = 0;  // the flag given, or 0 for the conversion's own
    bool colon = false;
    std::string literal;
  };

 private:
  std::vector<Item> items_;
};

}  // namespace platform::time
