#pragma once

// Removing a directory with everything in it.

#include <filesystem>

namespace platform::os {

// Removes the directory and everything in it without following a link: a symbolic link or
// junction in the tree is removed itself, never what it points to nor anything in that. A link
// that the system can remove only by reaching through it stays (Wine's view of a host's symbolic
// link). Read-only files go too. Failures are not reported: what cannot be removed stays.
void remove_tree(const std::filesystem::path& path);

}  // namespace platform::os
