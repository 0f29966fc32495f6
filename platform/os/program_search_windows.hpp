#pragma once

// Where Windows finds the program of a Command (see Command::program in process.hpp). Left to
// itself, CreateProcessW would look for a bare name in the caller's own folder and in the current
// directory first, where anyone who can leave a file there gets it run.

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform::os {

// The file that `program` names, when it is a regular file. A name without an extension stands
// for its ".exe" file. A name that holds a folder or a drive ('\', '/' or ':') is that file,
// relative to the current directory if it is relative; a bare name is looked for in
// `directories`, in order.
std::optional<std::filesystem::path> find_program(
    std::wstring_view program, std::span<const std::filesystem::path> directories);

// Where a bare name is looked for: the system folder, then each absolute directory of the
// caller's PATH ("C:\dir" or "\\server\share\dir") in order. Other entries, empty ones among
// them, are left out: they would name the current directory, the current drive or folders below
// them.
std::vector<std::filesystem::path> program_directories();

}  // namespace platform::os
