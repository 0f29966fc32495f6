#include "kelvo/src/client/commands/process_exit.hpp"

#include "kelvo/src/client/commands/output_result.hpp"
#include "platform/log/report.hpp"
#include "platform/os/process_start.hpp"

namespace kelvo {

void exit_process(int code) {
  // A success whose output did not reach standard output is none.
  if (code == 0) {
    if (auto output = standard_output_result(); !output) {
      platform::log::print_error_report(output.error());
      code = 1;
    }
  }
  platform::os::end_process(code);
}

}  // namespace kelvo
