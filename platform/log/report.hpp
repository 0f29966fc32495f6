#pragma once

// Error reports: a chain of messages, outermost context first and root cause last, with the
// source position at which the root was raised.

#include <concepts>
#include <source_location>
#include <string>
#include <vector>

#include "platform/base/expected.hpp"

namespace platform::log {

// How a report is written after "Error: ". A report keeps the layout that was in force when it
// was made: the numbered layout once the report hooks are installed, the plain one before.
enum class ReportLayout { Plain, Numbered };

template <typename E>
concept HasMessage = requires(const E& error) {
  { error.message() } -> std::convertible_to<std::string>;
};

class Report {
 public:
  explicit Report(std::string message,
                  std::source_location location = std::source_location::current());
  // A report whose root is an error value's message, raised where the caller stands.
  template <HasMessage E>
  explicit Report(const E& error, std::source_location location = std::source_location::current())
      : Report(std::string(error.message()), location) {}

  // The report with `message` as its new outermost context.
  Report wrap(std::string message) &&;

  // Outermost context first, root cause last; never empty.
  const std::vector<std::string>& chain() const { return chain_; }
  const std::source_location& location() const { return location_; }

  // The text that follows "Error: ", without a final line end.
  std::string layout() const { return layout(layout_); }
  std::string layout(ReportLayout layout) const;

 private:
  std::vector<std::string> chain_;
  std::source_location location_;
  ReportLayout layout_;
  std::vector<std::string> backtrace_;
};

// "kelvo/src/tracing.cpp:12:7": the position relative to the repository.
std::string position_text(const std::source_location& location);

// Writes "Error: ", the report and a line end on standard error, after the output printed before
// it (print_standard_error); a failed write is ignored.
void print_error_report(const Report& report);

// The result with its error turned into a report carrying `message` as outermost context. An
// error that is not yet a report becomes its root, raised where the caller stands.
template <typename T, typename E>
Expected<T, Report> with_context(Expected<T, E> result, std::string message,
                                 std::source_location location = std::source_location::current()) {
  if (result) {
    if constexpr (std::is_void_v<T>) {
      return {};
    } else {
      return std::move(*result);
    }
  }
  if constexpr (std::is_same_v<E, Report>) {
    return Unexpected{std::move(result).error().wrap(std::move(message))};
  } else {
    return Unexpected{Report(result.error(), location).wrap(std::move(message))};
  }
}

}  // namespace platform::log
