#include "platform/log/filter.hpp"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

namespace platform::log {
namespace {

std::string_view trim(std::string_view text) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && blank(text.back()))
    text.remove_suffix(1);
  return text;
}

Expected<Directive, std::string> parse_directive(std::string_view item) {
  const std::size_t equals = item.find('=');
  const std::string_view target = trim(item.substr(0, equals));
  const std::string_view level_word =
      equals == std::string_view::npos ? target : trim(item.substr(equals + 1));
  const auto invalid = [&](std::string_view why) {
    return Unexpected{fmt::format("invalid filter directive '{}': {}", item, why)};
  };
  if (equals != std::string_view::npos && target.empty())
    return invalid("the target is empty");
  const std::optional<Level> level = parse_level(level_word);
  if (!level)
    return invalid(fmt::format("unknown level '{}'", level_word));
  return Directive{equals == std::string_view::npos ? "" : std::string(target), *level};
}

}  // namespace

std::optional<Level> parse_level(std::string_view word) {
  static constexpr std::pair<std::string_view, Level> kNames[] = {{"error", Level::Error},
                                                                  {"warn", Level::Warn},
                                                                  {"info", Level::Info},
                                                                  {"debug", Level::Debug},
                                                                  {"trace", Level::Trace}};
  const auto same_letter = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  };
  for (const auto& [name, level] : kNames) {
    if (std::ranges::equal(word, name, same_letter))
      return level;
  }
  return std::nullopt;
}

Filter Filter::at_level(Level level) {
  Filter filter;
  filter.directives_.push_back(Directive{"", level});
  return filter;
}

Expected<Filter, std::string> Filter::parse(std::string_view directives) {
  Filter filter;
  while (true) {
    const std::size_t comma = directives.find(',');
    const std::string_view item = trim(directives.substr(0, comma));
    if (!item.empty()) {
      auto directive = parse_directive(item);
      if (!directive)
        return Unexpected{std::move(directive).error()};
      filter.directives_.push_back(std::move(*directive));
    }
    if (comma == std::string_view::npos)
      break;
    directives.remove_prefix(comma + 1);
  }
  return filter;
}

bool Filter::enabled(Level level, std::string_view target) const {
  const Directive* best = nullptr;
  for (const Directive& directive : directives_) {
    if (!target.starts_with(directive.target_prefix))
      continue;
    if (best == nullptr || directive.target_prefix.size() >= best->target_prefix.size()) {
      best = &directive;
    }
  }
  return best != nullptr && level <= best->level;
}

}  // namespace platform::log
