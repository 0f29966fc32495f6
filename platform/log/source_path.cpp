#include "platform/log/source_path.hpp"

#include <source_location>

namespace platform::log {
namespace {

// Every tree is compiled from the same checkout, so the directory above this file's own path
// is the prefix of all of them.
std::string_view repository_prefix() {
  static const std::string_view prefix = [] {
    constexpr std::string_view own = "platform/log/source_path.cpp";
    const std::string_view here = std::source_location::current().file_name();
    if (!here.ends_with(own))
      return std::string_view();
    return here.substr(0, here.size() - own.size());
  }();
  return prefix;
}

}  // namespace

std::string_view source_path(std::string_view file_name) {
  const std::string_view prefix = repository_prefix();
  if (!prefix.empty() && file_name.starts_with(prefix))
    file_name.remove_prefix(prefix.size());
  return file_name;
}

}  // namespace platform::log
