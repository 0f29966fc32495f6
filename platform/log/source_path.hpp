#pragma once

// Source file names as the build gave them, shortened to paths inside the repository.

#include <string_view>

namespace platform::log {

// "kelvo/src/tracing.cpp" for "/any/checkout/kelvo/src/tracing.cpp"; a name from outside the
// repository is returned unchanged.
std::string_view source_path(std::string_view file_name);

}  // namespace platform::log
