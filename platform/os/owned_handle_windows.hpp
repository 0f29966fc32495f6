#pragma once

// A Windows handle closed with its owner.

#include <windows.h>
#include <memory>

namespace platform::os {

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

}  // namespace platform::os
