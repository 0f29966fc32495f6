#pragma once

// What ends a parse early: a usage error (standard error, exit code 2), the help or version text
// (standard output, exit code 0), or a help shown in place of a usage error (standard error,
// exit code 2).

#include <string>
#include <string_view>

namespace platform::cli {

class Command;

class Error {
 public:
  enum class Kind {
    DisplayHelp,
    DisplayVersion,
    DisplayHelpOnMissingArgumentOrSubcommand,
    UnknownArgument,
    InvalidSubcommand,
    InvalidValue,
    ValueValidation,
    InvalidUtf8,
    MissingValue,
    UnexpectedValue,
    ArgumentUsedTwice,
    ArgumentConflict,
    MissingRequiredArgument,
    MissingSubcommand,
  };

  // A usage error: "error: " + message, the usage line, and the pointer to --help.
  static Error usage(Kind kind, std::string message, std::string_view usage_line);
  // A text printed as it stands (help or version).
  static Error display(Kind kind, std::string text);
  // A usage error found after the parse, formatted with the usage of the whole command line.
  static Error after_parse(const Command& root, std::string_view program_name, Kind kind,
                           std::string message);

  Kind kind() const { return kind_; }
  // The message without "error: ", or the displayed text.
  const std::string& message() const { return message_; }
  // The whole text that print() writes.
  const std::string& text() const { return text_; }
  bool use_stderr() const { return kind_ != Kind::DisplayHelp && kind_ != Kind::DisplayVersion; }
  int exit_code() const { return use_stderr() ? 2 : 0; }
  // Writes text() to its stream. Help and version go to standard output, whose failure
  // os::check_standard_output() reports; a failure to write standard error is ignored.
  void print() const;

 private:
  Error(Kind kind, std::string message, std::string text)
      : kind_(kind), message_(std::move(message)), text_(std::move(text)) {}

  Kind kind_;
  std::string message_;
  std::string text_;
};

}  // namespace platform::cli
