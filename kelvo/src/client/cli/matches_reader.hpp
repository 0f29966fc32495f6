#pragma once

// Reads typed values out of a parse result and keeps the first missing required value as the
// reading's error.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kelvo/src/client/cli/cli_arguments.hpp"
#include "platform/cli/matches.hpp"

namespace kelvo {

class MatchesReader {
 public:
  explicit MatchesReader(const platform::cli::Matches& matches) : matches_(matches) {}

  // A value that must be there (required arguments, flags, counts, defaults); when it is not,
  // the reading fails with "the following required argument was not provided: <id>".
  template <typename T>
  T required(std::string_view id) {
    auto value = matches_.get_one<T>(id);
    if (value)
      return std::move(*value);
    if (!error_) {
      error_ =
          CliUsageError{platform::cli::Error::Kind::MissingRequiredArgument,
                        "the following required argument was not provided: " + std::string(id)};
    }
    return T{};
  }

  template <typename T>
  std::optional<T> optional(std::string_view id) {
    return matches_.get_one<T>(id);
  }

  template <typename T>
  std::vector<T> list(std::string_view id) {
    return matches_.get_many<T>(id);
  }

  std::optional<CliUsageError> take_error() { return std::exchange(error_, std::nullopt); }

  // The value, or the first error met while reading it.
  template <typename T>
  CliResult<T> finish(T value) {
    if (auto failed = take_error())
      return platform::Unexpected{std::move(*failed)};
    return value;
  }

 private:
  const platform::cli::Matches& matches_;
  std::optional<CliUsageError> error_;
};

CliUsageError missing_subcommand_error();
CliUsageError unrecognized_subcommand_error(std::string_view name);

}  // namespace kelvo
