#include "platform/template/template.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace platform::templates {
namespace {

constexpr std::string_view kWhitespace = " \t\r\n";

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(kWhitespace);
  if (first == std::string_view::npos)
    return {};
  return text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

bool is_name_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool is_name(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), is_name_character);
}

Unexpected<RenderError> failure(std::string message) {
  return Unexpected{RenderError{std::move(message)}};
}

}  // namespace

Expected<std::string, RenderError> render(std::string_view source, const Variables& variables) {
  std::string out;
  std::size_t position = 0;
  while (true) {
    const std::size_t open = source.find("{{", position);
    if (open == std::string_view::npos) {
      out.append(source.substr(position));
      return out;
    }
    out.append(source.substr(position, open - position));

    const std::string_view closer = source.substr(open).starts_with("{{{") ? "}}}" : "}}";
    const std::size_t inner = open + closer.size();
    const std::size_t close = source.find(closer, inner);
    if (close == std::string_view::npos) {
      return failure(fmt::format("unclosed expression at byte {}", open));
    }
    const std::string_view name = trim(source.substr(inner, close - inner));
    if (!is_name(name)) {
      return failure(fmt::format("expression '{}' at byte {} is not a variable name",
                                 source.substr(open, close + closer.size() - open), open));
    }
    const auto value = variables.find(std::string(name));
    if (value == variables.end()) {
      return failure(fmt::format("unknown variable '{}' in expression at byte {}", name, open));
    }
    out.append(value->second);
    position = close + closer.size();
  }
}

}  // namespace platform::templates
