#include "platform/os/signal_actions_posix.hpp"

namespace platform::os {

bool is_ignored(int signal) {
  struct sigaction current {};
  ::sigaction(signal, nullptr, &current);
  return (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN;
}

void ReplacedSignalActions::replace(int signal, const struct sigaction& action) {
  struct sigaction previous {};
  ::sigaction(signal, &action, &previous);
  replaced_.emplace_back(signal, previous);
}

void ReplacedSignalActions::put_back() {
  for (auto entry = replaced_.rbegin(); entry != replaced_.rend(); ++entry)
    ::sigaction(entry->first, &entry->second, nullptr);
  replaced_.clear();
}

}  // namespace platform::os
