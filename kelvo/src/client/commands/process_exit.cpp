#include "client/commands/process_exit.hpp"

#include <cstdio>
#include <cstdlib>

#include "client/commands/output_result.hpp"
#include "platform/log/report.hpp"

namespace kelvo {

void exit_process(int code) {
  // A success whose output did not reach standard output is none.
  if (code == 0) {
    if (auto output = standard_output_result(); !output) {
      platform::log::print_error_report(output.error());
      code = 1;
    }
  }
  std::fflush(nullptr);
  std::_Exit(code);
}

}  // namespace kelvo
