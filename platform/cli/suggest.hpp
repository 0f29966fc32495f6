#pragma once

// Finds the candidate closest to a mistyped word, for "a similar ... exists" tips.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::cli {

// The candidate with the smallest edit distance, when that distance is small against the word's
// length (at most a third of the longer of the two, and at least one edit allowed).
std::optional<std::string> closest_candidate(std::string_view word,
                                             const std::vector<std::string>& candidates);

}  // namespace platform::cli
