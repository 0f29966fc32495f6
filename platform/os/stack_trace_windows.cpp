#include <windows.h>
#include <fmt/format.h>

#include "platform/os/stack_trace.hpp"
#include "platform/os/wide_text_windows.hpp"

namespace platform::os {
namespace {

// "kelvo.exe+0x1a2b": the module and the offset in it, which a symbol tool can resolve.
std::string describe(void* address) {
  HMODULE module = nullptr;
  wchar_t name[MAX_PATH];
  const DWORD flags =
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
  if (!GetModuleHandleExW(flags, static_cast<LPCWSTR>(address), &module) ||
      GetModuleFileNameW(module, name, MAX_PATH) == 0) {
    return fmt::format("{}", address);
  }
  const std::wstring_view path(name);
  const std::wstring_view file = path.substr(path.find_last_of(L"\\/") + 1);
  return fmt::format(
      "{}+{:#x}", from_wide(file),
      reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(module));
}

}  // namespace

std::vector<std::string> capture_stack_frames() {
  constexpr DWORD kMaxFrames = 62;
  void* addresses[kMaxFrames];
  // Skips this function's own frame.
  const WORD count = RtlCaptureStackBackTrace(1, kMaxFrames, addresses, nullptr);
  std::vector<std::string> frames;
  for (WORD i = 0; i < count; ++i)
    frames.push_back(describe(addresses[i]));
  return frames;
}

}  // namespace platform::os
