#include "kelvo/src/client/commands/status/query/path_order.hpp"

#include <algorithm>
#include <tuple>
#include <vector>

namespace kelvo {
namespace {

enum class ComponentKind { Prefix, Root, CurrentDir, ParentDir, Named };

struct Component {
  ComponentKind kind;
  std::string_view text;

  friend bool operator<(const Component& a, const Component& b) {
    return std::tie(a.kind, a.text) < std::tie(b.kind, b.text);
  }
};

bool is_separator(char c) {
  return c == '/' || c == '\\';
}

// "C:" or "\\server\share" at the start, else empty.
std::string_view prefix_of(std::string_view path) {
  const bool drive = path.size() >= 2 && path[1] == ':' &&
                     ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  if (drive)
    return path.substr(0, 2);
  if (path.size() < 3 || !is_separator(path[0]) || !is_separator(path[1]) ||
      is_separator(path[2])) {
    return {};
  }
  const auto next_separator = [&](std::size_t from) {
    const auto found =
        std::find_if(path.begin() + static_cast<std::ptrdiff_t>(from), path.end(), is_separator);
    return static_cast<std::size_t>(found - path.begin());
  };
  const std::size_t server_end = next_separator(2);
  if (server_end + 1 >= path.size())
    return path.substr(0, server_end);
  return path.substr(0, next_separator(server_end + 1));
}

std::vector<Component> components(std::string_view path) {
  std::vector<Component> out;
  const std::string_view prefix = prefix_of(path);
  if (!prefix.empty())
    out.push_back({ComponentKind::Prefix, prefix});
  std::string_view rest = path.substr(prefix.size());
  const bool rooted = !rest.empty() && is_separator(rest.front());
  if (rooted)
    out.push_back({ComponentKind::Root, {}});
  bool first = true;
  while (!rest.empty()) {
    while (!rest.empty() && is_separator(rest.front()))
      rest.remove_prefix(1);
    const auto end = std::find_if(rest.begin(), rest.end(), is_separator);
    const std::string_view piece = rest.substr(0, static_cast<std::size_t>(end - rest.begin()));
    rest.remove_prefix(piece.size());
    if (piece.empty())
      break;
    // Only a leading "." of a plain relative path counts.
    if (piece == ".") {
      if (first && out.empty())
        out.push_back({ComponentKind::CurrentDir, piece});
    } else if (piece == "..") {
      out.push_back({ComponentKind::ParentDir, piece});
    } else {
      out.push_back({ComponentKind::Named, piece});
    }
    first = false;
  }
  return out;
}

}  // namespace

bool path_components_less(std::string_view a, std::string_view b) {
  const auto left = components(a);
  const auto right = components(b);
  return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
}

}  // namespace kelvo
