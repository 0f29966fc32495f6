#include "kelvo/src/client/cli/value_parsers.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "kelvo/src/client/cli/color_mode.hpp"
#include "kelvo/src/client/cli/date_expression.hpp"
#include "kelvo/src/client/cli/shell.hpp"
#include "platform/time/local_zone.hpp"

namespace kelvo {

namespace {

constexpr std::string_view kNoVariant = "Matching variant not found";
constexpr std::string_view kNoDelay = "could not parse as seconds or date expression";
// The most seconds whose count of milliseconds still fits in a signed 64-bit integer.
constexpr std::int64_t kMaxDelaySeconds = 9'223'372'036'854'775;

std::string ascii_lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// An optional sign and digits only, within the signed 64-bit range.
std::optional<std::int64_t> whole_number(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty())
    return std::nullopt;
  // Accumulated as a negative number, which reaches one further than a positive one.
  std::int64_t value = 0;
  constexpr std::int64_t kMin = INT64_MIN;
  for (char c : text) {
    if (c < '0' || c > '9')
      return std::nullopt;
    const int digit = c - '0';
    if (value < (kMin + digit) / 10)
      return std::nullopt;
    value = value * 10 - digit;
  }
  if (negative)
    return value;
  if (value == kMin)
    return std::nullopt;
  return -value;
}

platform::Expected<platform::time::DateTime, std::string> seconds_from(
    const platform::time::DateTime& now, std::int64_t seconds) {
  if (seconds > kMaxDelaySeconds || seconds < -kMaxDelaySeconds) {
    return platform::Unexpected{"Failed to get timedelta from " + std::to_string(seconds) +
                                " seconds"};
  }
  // |seconds| < 2^53 and the instant of now is far below that, so the sum cannot overflow.
  const std::int64_t target = now.unix_seconds() + seconds;
  auto result = platform::time::DateTime::from_unix(target, now.nanosecond(), 0);
  if (!result)
    return platform::Unexpected{std::string("the delay lies outside the supported date range")};
  return result->to_local();
}

}  // namespace

platform::Expected<Signal, std::string> parse_signal_name(std::string_view text) {
  struct Spelling {
    std::string_view name;
    std::string_view short_name;
    std::string_view number;
    Signal signal;
  };
  constexpr std::array<Spelling, 5> kSignals = {{
      {"sigint", "int", "2", Signal::SigInt},
      {"sigkill", "kill", "9", Signal::SigKill},
      {"sigterm", "term", "15", Signal::SigTerm},
      {"sigcont", "cont", "18", Signal::SigCont},
      {"sigstop", "stop", "19", Signal::SigStop},
  }};
  const std::string folded = ascii_lower(text);
  for (const auto& spelling : kSignals) {
    if (folded == spelling.name || folded == spelling.short_name || folded == spelling.number) {
      return spelling.signal;
    }
  }
  return platform::Unexpected{std::string(kNoVariant)};
}

platform::Expected<WaitStatus, std::string> parse_wait_status(std::string_view text) {
  constexpr std::array<std::pair<std::string_view, WaitStatus>, 8> kSpellings = {{
      {"done", WaitStatus::Done},
      {"Done", WaitStatus::Done},
      {"success", WaitStatus::Success},
      {"Success", WaitStatus::Success},
      {"queued", WaitStatus::Queued},
      {"Queued", WaitStatus::Queued},
      {"running", WaitStatus::Running},
      {"Running", WaitStatus::Running},
  }};
  for (const auto& [spelling, status] : kSpellings) {
    if (text == spelling)
      return status;
  }
  return platform::Unexpected{std::string(kNoVariant)};
}

platform::cli::ValueParser parse_color_choice() {
  return platform::cli::value_parser::one_of<ColorMode>(
      {{"auto", ColorMode::Auto}, {"never", ColorMode::Never}, {"always", ColorMode::Always}});
}

platform::cli::ValueParser parse_completion_shell() {
  return platform::cli::value_parser::one_of<Shell>({{"bash", Shell::Bash},
                                                     {"elvish", Shell::Elvish},
                                                     {"fish", Shell::Fish},
                                                     {"power-shell", Shell::PowerShell},
                                                     {"zsh", Shell::Zsh},
                                                     {"nushell", Shell::Nushell}});
}

platform::Expected<platform::time::DateTime, std::string> parse_delay_value(
    std::string_view text, const platform::time::DateTime& now) {
  if (const auto seconds = whole_number(text))
    return seconds_from(now, *seconds);
  if (auto date = parse_date_expression(text, now))
    return *date;
  return platform::Unexpected{std::string(kNoDelay)};
}

}  // namespace kelvo
