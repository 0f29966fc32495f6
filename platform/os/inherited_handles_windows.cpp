#include "platform/os/inherited_handles_windows.hpp"

#include <cstdint>
#include <new>

#include "platform/os/os_error.hpp"

namespace platform::os {
namespace {

// An inheritable copy of one of the caller's standard handles; null when the caller has none.
OwnedHandle inheritable_copy(DWORD which) {
  const HANDLE original = GetStdHandle(which);
  HANDLE copy = nullptr;
  if (original == nullptr || original == INVALID_HANDLE_VALUE ||
      !DuplicateHandle(GetCurrentProcess(), original, GetCurrentProcess(), &copy, 0, TRUE,
                       DUPLICATE_SAME_ACCESS)) {
    return nullptr;
  }
  return OwnedHandle(copy);
}

// Before Windows 8 a console handle is no kernel handle but a pseudo handle with the two low bits
// set, which the list refuses; the console hands it to the program all the same.
bool is_console_pseudo_handle(HANDLE handle) {
  return (reinterpret_cast<std::uintptr_t>(handle) & 3) == 3;
}

}  // namespace

void InheritedHandles::AttributeListDeleter::operator()(LPPROC_THREAD_ATTRIBUTE_LIST list) const {
  DeleteProcThreadAttributeList(list);
  ::operator delete(list);
}

Expected<InheritedHandles, IoError> InheritedHandles::standard_streams() {
  InheritedHandles handles;
  handles.standard_ = {inheritable_copy(STD_INPUT_HANDLE), inheritable_copy(STD_OUTPUT_HANDLE),
                       inheritable_copy(STD_ERROR_HANDLE)};
  // Each copy is a handle of its own, so none is listed twice, which the list would refuse too.
  for (const OwnedHandle& handle : handles.standard_) {
    if (handle && !is_console_pseudo_handle(handle.get()))
      handles.listed_.push_back(handle.get());
  }
  // A list of nothing is refused as well: then nothing is inherited at all.
  if (handles.listed_.empty())
    return handles;

  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  auto* list = static_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(::operator new(size));
  if (!InitializeProcThreadAttributeList(list, 1, 0, &size)) {
    auto error = last_os_error();
    ::operator delete(list);
    return Unexpected{std::move(error)};
  }
  handles.attributes_.reset(list);
  if (!UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles.listed_.data(),
                                 handles.listed_.size() * sizeof(HANDLE), nullptr, nullptr)) {
    return Unexpected{last_os_error()};
  }
  return handles;
}

DWORD InheritedHandles::prepare(STARTUPINFOEXW& startup) const {
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags |= STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = standard_[0].get();
  startup.StartupInfo.hStdOutput = standard_[1].get();
  startup.StartupInfo.hStdError = standard_[2].get();
  startup.lpAttributeList = attributes_.get();
  return attributes_ ? EXTENDED_STARTUPINFO_PRESENT : 0;
}

}  // namespace platform::os
