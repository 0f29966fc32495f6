#include "kelvo_lib/src/task/envs.hpp"

#include <algorithm>

namespace kelvo_lib {

Envs::Envs(std::vector<value_type> variables) {
  // Stable, so that of the variables with one name the last given comes last, and is kept.
  std::stable_sort(variables.begin(), variables.end(),
                   [](const value_type& a, const value_type& b) { return a.first < b.first; });
  const auto superseded = [&](auto at) {
    return std::next(at) != variables.end() && std::next(at)->first == at->first;
  };
  std::size_t size = 0;
  std::size_t kept = 0;
  for (auto at = variables.begin(); at != variables.end(); ++at) {
    if (!superseded(at)) {
      size += at->first.size() + at->second.size();
      ++kept;
    }
  }
  text_.reserve(size);
  ends_.reserve(kept);
  for (auto at = variables.begin(); at != variables.end(); ++at) {
    if (superseded(at))
      continue;
    text_.append(at->first);
    const std::size_t name_end = text_.size();
    text_.append(at->second);
    ends_.push_back({name_end, text_.size()});
  }
}

void Envs::clear() {
  text_.clear();
  ends_.clear();
}

}  // namespace kelvo_lib
