#include "kelvo/src/client/commands/output_result.hpp"

#include "platform/os/standard_output.hpp"

namespace kelvo {

Reported<void> standard_output_result() {
  auto checked = platform::os::check_standard_output();
  if (!checked) {
    return platform::Unexpected{Report(checked.error()).wrap("Failed to write to standard output")};
  }
  return {};
}

}  // namespace kelvo
