#pragma once

// What a program started on Windows inherits: copies of the caller's three standard handles and
// nothing else. Every other inheritable handle of the caller, such as the daemon connection,
// would reach the program too, and stay open while the program or anything it leaves running
// lives on.

#include <windows.h>
#include <array>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/base/expected.hpp"
#include "platform/os/io_error.hpp"
#include "platform/os/owned_handle_windows.hpp"

namespace platform::os {

class InheritedHandles {
 public:
  // Inheritable copies of the caller's standard handles, and the list that names them alone.
  static Expected<InheritedHandles, IoError> standard_streams();

  // Gives `startup` the standard handles and the list; the result is the creation flag that
  // CreateProcessW needs for the list. `startup` must not be used after this object is gone.
  DWORD prepare(STARTUPINFOEXW& startup) const;

  // CreateProcessW's bInheritHandles: whether there is any handle to inherit.
  BOOL any() const { return listed_.empty() ? FALSE : TRUE; }

 private:
  struct AttributeListDeleter {
    void operator()(LPPROC_THREAD_ATTRIBUTE_LIST list) const;
  };
  using AttributeList =
      std::unique_ptr<std::remove_pointer_t<LPPROC_THREAD_ATTRIBUTE_LIST>, AttributeListDeleter>;

  InheritedHandles() = default;

  // Input, output and error; null where the caller has none.
  std::array<OwnedHandle, 3> standard_;
  // What the list names. The list points into this buffer, which a move of the object keeps.
  std::vector<HANDLE> listed_;
  // Null when nothing is listed.
  AttributeList attributes_;
};

}  // namespace platform::os
