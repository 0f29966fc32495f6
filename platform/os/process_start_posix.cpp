#include <csignal>

#include "platform/os/process_start.hpp"
#include "platform/os/standard_output.hpp"

namespace platform::os {

void limit_library_search_to_system_folder() {}

std::vector<std::string> command_line_arguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

void prepare_standard_streams() {
  std::signal(SIGPIPE, SIG_IGN);
  buffer_standard_streams();
}

}  // namespace platform::os
