#include "platform/cli/parser.hpp"

#include <algorithm>
#include <span>

#include "platform/cli/help.hpp"
#include "platform/cli/suggest.hpp"
#include "platform/os/path_text.hpp"
#include "platform/text/utf8.hpp"

namespace platform::cli {

namespace {

using Kind = Error::Kind;
using Done = Expected<void, Error>;

bool looks_like_option(std::string_view word) {
  return word.size() > 1 && word.front() == '-';
}

bool is_builtin(const Arg& arg) {
  return arg.action() == ArgAction::Help || arg.action() == ArgAction::Version;
}

std::string shown(std::string_view raw) {
  return utf8::to_lossy(raw);
}

// Parses the words of one command; a chosen subcommand gets a parser of its own.
class CommandParser {
 public:
  CommandParser(const Command& command, std::string path, std::span<const std::string> words)
      : command_(command), path_(std::move(path)), words_(words) {
    for (const auto& arg : command_.args()) {
      if (!is_builtin(arg))
        matches_.declare(arg.id(), arg.parser().type());
    }
  }

  Expected<Matches, Error> run() {
    if (words_.empty() && command_.is_arg_required_else_help()) {
      return Unexpected{Error::display(Kind::DisplayHelpOnMissingArgumentOrSubcommand,
                                       render_help(command_, path_, HelpMode::Short))};
    }
    while (next_ < words_.size()) {
      const std::string& word = words_[next_++];
      if (escaped_ || trailing_) {
        if (auto done = positional(word); !done)
          return Unexpected{std::move(done).error()};
        continue;
      }
      if (word == "--") {
        pending_ = nullptr;
        escaped_ = true;
        continue;
      }
      if (pending_ && !looks_like_option(word)) {
        if (auto done = store(*pending_, word); !done)
          return Unexpected{std::move(done).error()};
        continue;
      }
      pending_ = nullptr;
      Done done;
      if (word.starts_with("--")) {
        done = long_option(word);
      } else if (looks_like_option(word)) {
        done = short_options(word);
      } else if (const Command* sub = subcommand_for(word)) {
        return enter(*sub);
      } else {
        done = positional(word);
      }
      if (!done)
        return Unexpected{std::move(done).error()};
    }
    if (!command_.subcommands().empty() && command_.is_subcommand_required()) {
      return Unexpected{missing_subcommand()};
    }
    if (auto done = finish(); !done)
      return Unexpected{std::move(done).error()};
    return std::move(matches_);
  }

 private:
  Error usage_error(Kind kind, std::string message) const {
    return Error::usage(kind, std::move(message), render_usage(command_, path_));
  }

  const Command* subcommand_for(std::string_view word) const {
    if (positionals_seen_)
      return nullptr;
    return command_.find_subcommand(word);
  }

  Expected<Matches, Error> enter(const Command& sub) {
    if (auto done = finish(); !done)
      return Unexpected{std::move(done).error()};
    const auto rest = words_.subspan(next_);
    if (sub.is_help_subcommand())
      return Unexpected{help_for(rest)};
    auto sub_matches = CommandParser(sub, path_ + " " + sub.name(), rest).run();
    if (!sub_matches)
      return Unexpected{std::move(sub_matches).error()};
    matches_.set_subcommand(sub.name(), std::move(*sub_matches));
    return std::move(matches_);
  }

  // "help a b": the long help of the subcommand that the names lead to.
  Error help_for(std::span<const std::string> names) const {
    const Command* target = &command_;
    std::string path = path_;
    for (const auto& name : names) {
      const Command* sub = target->find_subcommand(name);
      if (!sub) {
        return Error::usage(Kind::InvalidSubcommand,
                            "unrecognized subcommand '" + shown(name) + "'",
                            render_usage(*target, path));
      }
      target = sub;
      path += " " + sub->name();
    }
    return Error::display(Kind::DisplayHelp, render_help(*target, path, HelpMode::Long));
  }

  Done long_option(std::string_view word) {
    std::string_view body = word.substr(2);
    std::optional<std::string_view> attached;
    if (const auto equals = body.find('='); equals != std::string_view::npos) {
      attached = body.substr(equals + 1);
      body = body.substr(0, equals);
    }
    const Arg* arg = command_.find_long(body);
    if (!arg)
      return Unexpected{unknown_argument("--" + std::string(body))};
    return option(*arg, attached, true);
  }

  Done short_options(std::string_view word) {
    for (std::size_t i = 1; i < word.size(); ++i) {
      const Arg* arg = command_.find_short(word[i]);
      if (!arg)
        return Unexpected{unknown_argument(std::string("-") + word[i])};
      if (!arg->takes_value()) {
        if (auto done = option(*arg, std::nullopt, false); !done)
          return done;
        continue;
      }
      std::string_view rest = word.substr(i + 1);
      std::optional<std::string_view> attached;
      if (rest.starts_with('=')) {
        attached = rest.substr(1);
      } else if (!rest.empty()) {
        attached = rest;
      }
      return option(*arg, attached, false);
    }
    return {};
  }

  Done option(const Arg& arg, std::optional<std::string_view> attached, bool long_form) {
    switch (arg.action()) {
      case ArgAction::Help:
        return Unexpected{Error::display(
            Kind::DisplayHelp,
            render_help(command_, path_, long_form ? HelpMode::Long : HelpMode::Short))};
      case ArgAction::Version:
        return Unexpected{Error::display(Kind::DisplayVersion,
                                         command_.name() + " " + *command_.version() + "\n")};
      case ArgAction::SetTrue:
      case ArgAction::Count:
        if (attached) {
          return Unexpected{usage_error(Kind::UnexpectedValue,
                                        "unexpected value '" + shown(*attached) + "' for '" +
                                            arg.display() + "' found; no more were expected")};
        }
        return occurrence(arg);
      case ArgAction::Set:
      case ArgAction::Append:
        break;
    }
    if (auto done = occurrence(arg); !done)
      return done;
    if (!attached) {
      if (next_ >= words_.size() || looks_like_option(words_[next_]))
        return Unexpected{missing_value(arg)};
      attached = words_[next_++];
    }
    if (auto done = store(arg, *attached); !done)
      return done;
    if (arg.one_or_more())
      pending_ = &arg;
    return {};
  }

  Done positional(const std::string& word) {
    const auto positionals = command_.positionals();
    if (next_positional_ >= positionals.size()) {
      if (positionals.empty() && !command_.subcommands().empty()) {
        return Unexpected{unknown_subcommand(word)};
      }
      return Unexpected{
          usage_error(Kind::UnknownArgument, "unexpected argument '" + shown(word) + "' found")};
    }
    const Arg& arg = *positionals[next_positional_];
    if (matches_.occurrences(arg.id()) == 0)
      matches_.add_occurrence(arg.id());
    if (auto done = store(arg, word); !done)
      return done;
    positionals_seen_ = true;
    if (command_.is_trailing_var_arg() && next_positional_ + 1 == positionals.size()) {
      trailing_ = true;
    }
    if (!arg.one_or_more())
      ++next_positional_;
    return {};
  }

  Done occurrence(const Arg& arg) {
    const bool single = arg.action() == ArgAction::Set || arg.action() == ArgAction::SetTrue;
    if (single && matches_.occurrences(arg.id()) > 0) {
      return Unexpected{
          usage_error(Kind::ArgumentUsedTwice,
                      "the argument '" + arg.display() + "' cannot be used multiple times")};
    }
    matches_.add_occurrence(arg.id());
    return {};
  }

  Done store(const Arg& arg, std::string_view raw) {
    auto value = arg.parser().parse(raw, arg.is_ignore_case());
    if (value) {
      matches_.add_value(arg.id(), std::move(*value));
      return {};
    }
    const auto& failure = value.error();
    const std::string prefix = "invalid value '" + shown(raw) + "' for '" + arg.display() + "'";
    switch (failure.kind) {
      case ValueFailure::Kind::InvalidUtf8:
        return Unexpected{usage_error(Kind::InvalidUtf8, "invalid UTF-8 was detected")};
      case ValueFailure::Kind::Rejected:
        return Unexpected{usage_error(Kind::ValueValidation, prefix + ": " + failure.reason)};
      case ValueFailure::Kind::NotPossible:
        break;
    }
    std::vector<std::string> names;
    for (const auto& possible : arg.parser().possible_values())
      names.push_back(possible.name);
    std::string message = prefix + "\n  [possible values: ";
    for (std::size_t i = 0; i < names.size(); ++i)
      message += (i ? ", " : "") + names[i];
    message += "]";
    if (auto similar = closest_candidate(raw, names)) {
      message += "\n\n  tip: a similar value exists: '" + *similar + "'";
    }
    return Unexpected{usage_error(Kind::InvalidValue, std::move(message))};
  }

  Error missing_value(const Arg& arg) const {
    std::string message = "a value is required for '" + arg.display() + "' but none was supplied";
    if (next_ < words_.size() && arg.long_name()) {
      message += "\n\n  tip: to pass '" + shown(words_[next_]) + "' as a value, use '--" +
                 *arg.long_name() + "=" + shown(words_[next_]) + "'";
    }
    return usage_error(Kind::MissingValue, std::move(message));
  }

  Error unknown_argument(const std::string& name) const {
    std::vector<std::string> longs;
    for (const auto& arg : command_.args()) {
      if (arg.long_name())
        longs.push_back("--" + *arg.long_name());
    }
    std::string message = "unexpected argument '" + shown(name) + "' found";
    if (name.starts_with("--")) {
      if (auto similar = closest_candidate(name, longs)) {
        message += "\n\n  tip: a similar argument exists: '" + *similar + "'";
      }
    }
    return usage_error(Kind::UnknownArgument, std::move(message));
  }

  Error unknown_subcommand(std::string_view word) const {
    std::vector<std::string> names;
    for (const auto& sub : command_.subcommands())
      names.push_back(sub.name());
    std::string message = "unrecognized subcommand '" + shown(word) + "'";
    if (auto similar = closest_candidate(word, names)) {
      message += "\n\n  tip: a similar subcommand exists: '" + *similar + "'";
    }
    return usage_error(Kind::InvalidSubcommand, std::move(message));
  }

  Error missing_subcommand() const {
    std::string names;
    for (const auto& sub : command_.subcommands())
      names += (names.empty() ? "" : ", ") + sub.name();
    return usage_error(Kind::MissingSubcommand, "'" + path_ +
                                                    "' requires a subcommand but one was not "
                                                    "provided\n  [subcommands: " +
                                                    names + "]");
  }

  // Fills flags, counts and defaults of absent arguments, then checks required arguments,
  // conflicts and requirements.
  Done finish() {
    for (const auto& arg : command_.args()) {
      if (is_builtin(arg))
        continue;
      const int given = matches_.occurrences(arg.id());
      if (arg.action() == ArgAction::SetTrue) {
        matches_.add_value(arg.id(), given > 0);
      } else if (arg.action() == ArgAction::Count) {
        matches_.add_value(arg.id(), static_cast<std::uint8_t>(std::min(given, 255)));
      } else if (given == 0 && arg.default_value()) {
        auto value = arg.parser().parse(*arg.default_value(), arg.is_ignore_case());
        if (!value)
          throw std::logic_error("invalid default value of '" + arg.id() + "'");
        matches_.add_value(arg.id(), std::move(*value));
      }
    }
    std::vector<std::string> missing;
    for (const auto& arg : command_.args()) {
      if (arg.is_required() && matches_.occurrences(arg.id()) == 0) {
        missing.push_back(arg.display());
      }
    }
    if (!missing.empty())
      return Unexpected{missing_arguments(missing)};
    for (const auto& arg : command_.args()) {
      if (matches_.occurrences(arg.id()) == 0)
        continue;
      for (const auto& other : arg.conflicts()) {
        if (matches_.occurrences(other) == 0)
          continue;
        return Unexpected{usage_error(Kind::ArgumentConflict,
                                      "the argument '" + arg.display() + "' cannot be used with '" +
                                          command_.find_arg(other)->display() + "'")};
      }
      for (const auto& needed : arg.requirements()) {
        if (matches_.occurrences(needed) == 0)
          missing.push_back(command_.find_arg(needed)->display());
      }
    }
    if (!missing.empty())
      return Unexpected{missing_arguments(missing)};
    return {};
  }

  Error missing_arguments(const std::vector<std::string>& names) const {
    std::string message = "the following required arguments were not provided:";
    for (const auto& name : names)
      message += "\n  " + name;
    return usage_error(Kind::MissingRequiredArgument, std::move(message));
  }

  const Command& command_;
  std::string path_;
  std::span<const std::string> words_;
  std::size_t next_ = 0;
  Matches matches_;
  const Arg* pending_ = nullptr;  // an option that takes further values
  std::size_t next_positional_ = 0;
  bool positionals_seen_ = false;
  bool escaped_ = false;   // after "--"
  bool trailing_ = false;  // inside the trailing variable arguments
};

}  // namespace

std::string program_name(const std::vector<std::string>& argv, std::string_view fallback) {
  if (argv.empty() || argv.front().empty())
    return std::string(fallback);
  // The platform's separators: on Windows a backslash as well as a slash.
  return os::path_to_text(os::path_from_text(argv.front()).filename());
}

Expected<Matches, Error> parse(const Command& command, const std::vector<std::string>& argv) {
  const Command root = command.finalized();
  const std::span<const std::string> words(argv.data() + (argv.empty() ? 0 : 1),
                                           argv.empty() ? 0 : argv.size() - 1);
  return CommandParser(root, shown(program_name(argv, root.name())), words).run();
}

}  // namespace platform::cli
