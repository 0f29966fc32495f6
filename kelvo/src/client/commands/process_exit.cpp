#include "client/commands/process_exit.hpp"

#include <cstdio>
#include <cstdlib>

namespace kelvo {

void exit_process(int code) {
  std::fflush(nullptr);
  std::_Exit(code);
}

}  // namespace kelvo
