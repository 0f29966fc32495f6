#include "kelvo_lib/src/task/envs.hpp"

#include <algorithm>

namespace kelvo_lib {
namespace {

bool by_name(const Envs::value_type& a, const Envs::value_type& b) {
  return a.first < b.first;
}

// Sorts by name, keeping the given order among variables of one name, so that the last given
// comes last. Most environments are small or come sorted: those are sorted in place, without the
// buffer that std::stable_sort takes.
void sort_stably(std::vector<Envs::value_type>& variables) {
  constexpr std::size_t kInPlaceUpTo = 16;
  if (std::is_sorted(variables.begin(), variables.end(), by_name))
    return;
  if (variables.size() > kInPlaceUpTo) {
    std::stable_sort(variables.begin(), variables.end(), by_name);
    return;
  }
  for (auto next = variables.begin() + 1; next != variables.end(); ++next) {
    const Envs::value_type moved = *next;
    auto at = next;
    for (; at != variables.begin() && by_name(moved, *std::prev(at)); --at)
      *at = *std::prev(at);
    *at = moved;
  }
}

}  // namespace

Envs::Envs(std::vector<value_type> variables) {
  sort_stably(variables);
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
