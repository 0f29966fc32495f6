#pragma once

// Signal actions put in place for a while, and put back.

#include <csignal>
#include <utility>
#include <vector>

namespace platform::os {

// Whether the signal's action is to ignore it.
bool is_ignored(int signal);

// The actions that it replaced, put back the latest first when it ends.
class ReplacedSignalActions {
 public:
  ReplacedSignalActions() = default;
  ~ReplacedSignalActions() { put_back(); }
  ReplacedSignalActions(const ReplacedSignalActions&) = delete;
  ReplacedSignalActions& operator=(const ReplacedSignalActions&) = delete;

  void replace(int signal, const struct sigaction& action);
  void put_back();

 private:
  std::vector<std::pair<int, struct sigaction>> replaced_;
};

}  // namespace platform::os
