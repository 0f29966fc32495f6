#include <windows.h>
#include <memory>

#include "platform/os/environment.hpp"
#include "platform/os/wide_text_windows.hpp"

namespace platform::os {

std::vector<std::pair<std::string, std::string>> environment_variables() {
  const std::unique_ptr<wchar_t, decltype(&FreeEnvironmentStringsW)> block(
      GetEnvironmentStringsW(), &FreeEnvironmentStringsW);
  std::vector<std::pair<std::string, std::string>> variables;
  if (!block)
    return variables;
  for (const wchar_t* entry = block.get(); *entry != L'\0';) {
    const std::wstring_view text(entry);
    entry += text.size() + 1;
    // Names may begin with "=" (the per-drive current directories, "=C:"); the separator is the
    // first "=" after the name's first character.
    const std::size_t separator = text.find(L'=', 1);
    if (separator == std::wstring_view::npos)
      continue;
    variables.emplace_back(from_wide(text.substr(0, separator)),
                           from_wide(text.substr(separator + 1)));
  }
  return variables;
}

std::optional<std::string> environment_variable(std::string_view name) {
  const std::wstring wide_name = to_wide(name);
  std::wstring value(64, L'\0');
  while (true) {
    SetLastError(ERROR_SUCCESS);
    const DWORD length =
        GetEnvironmentVariableW(wide_name.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (length == 0) {
      // 0 is also the length of an empty value.
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND)
        return std::nullopt;
      return std::string();
    }
    if (length < value.size()) {
      value.resize(length);
      return from_wide(value);
    }
    // Too small: `length` is the size needed, terminator included.
    value.resize(length);
  }
}

void set_environment_variable(std::string_view name, const std::optional<std::string>& value) {
  const std::wstring wide_name = to_wide(name);
  SetEnvironmentVariableW(wide_name.c_str(), value ? to_wide(*value).c_str() : nullptr);
}

}  // namespace platform::os
