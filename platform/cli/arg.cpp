#include "platform/cli/arg.hpp"

#include <utility>

namespace platform::cli {

namespace {

std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

Arg::Arg(std::string id)
    : id_(std::move(id)), value_name_(upper(id_)), parser_(value_parser::text()) {}

Arg Arg::short_name(char letter) && {
  short_ = letter;
  return std::move(*this);
}

Arg Arg::long_name(std::string name) && {
  long_ = std::move(name);
  return std::move(*this);
}

Arg Arg::value_name(std::string name) && {
  value_name_ = std::move(name);
  return std::move(*this);
}

Arg Arg::action(ArgAction action) && {
  action_ = action;
  if (action == ArgAction::SetTrue || action == ArgAction::Help || action == ArgAction::Version) {
    parser_ = value_parser::flag();
  } else if (action == ArgAction::Count) {
    parser_ = value_parser::count();
  }
  return std::move(*this);
}

Arg Arg::one_or_more_values() && {
  one_or_more_ = true;
  return std::move(*this);
}

Arg Arg::required() && {
  required_ = true;
  return std::move(*this);
}

Arg Arg::parser(ValueParser parser) && {
  parser_ = std::move(parser);
  return std::move(*this);
}

Arg Arg::conflicts_with(std::string id) && {
  conflicts_.push_back(std::move(id));
  return std::move(*this);
}

Arg Arg::requires_arg(std::string id) && {
  requires_.push_back(std::move(id));
  return std::move(*this);
}

Arg Arg::hint(ValueHint hint) && {
  hint_ = hint;
  return std::move(*this);
}

Arg Arg::help(std::string text) && {
  help_ = std::move(text);
  return std::move(*this);
}

Arg Arg::long_help(std::string text) && {
  long_help_ = std::move(text);
  return std::move(*this);
}

Arg Arg::default_value(std::string text) && {
  default_ = std::move(text);
  return std::move(*this);
}

Arg Arg::ignore_case() && {
  ignore_case_ = true;
  return std::move(*this);
}

std::string Arg::value_placeholder() const {
  if (!takes_value())
    return {};
  std::string text = "<" + value_name_ + ">";
  if (one_or_more_)
    text += "...";
  return text;
}

std::string Arg::display() const {
  if (is_positional()) {
    std::string text = required_ ? "<" + value_name_ + ">" : "[" + value_name_ + "]";
    return one_or_more_ ? text + "..." : text;
  }
  std::string text = long_ ? "--" + *long_ : std::string("-") + *short_;
  if (takes_value())
    text += " " + value_placeholder();
  return text;
}

}  // namespace platform::cli
