#include <algorithm>
#include <memory>
#include <vector>
#include <windows.h>

#include "platform/os/process.hpp"
#include "platform/os/shell_quote.hpp"
#include "platform/os/wide_text_windows.hpp"

namespace platform::os {
namespace {

Unexpected<IoError> last_error() {
  return Unexpected{IoError::from_os(static_cast<int>(GetLastError()))};
}

int compare_names(std::wstring_view a, std::wstring_view b) {
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                              static_cast<int>(b.size()), TRUE);
}

// Windows keeps no argument list: the program splits one command line, by the convention that
// quote_windows_word writes for.
std::wstring command_line(const Command& command) {
  std::string line = quote_windows_word(command.program);
  for (const std::string& arg : command.args) {
    line += ' ';
    line += quote_windows_word(arg);
  }
  return to_wide(line);
}

struct Variable {
  std::wstring name;
  std::wstring value;
};

std::vector<Variable> inherited_variables() {
  const std::unique_ptr<wchar_t, decltype(&FreeEnvironmentStringsW)> block(
      GetEnvironmentStringsW(), &FreeEnvironmentStringsW);
  std::vector<Variable> variables;
  for (const wchar_t* entry = block.get(); entry != nullptr && *entry != L'\0';) {
    const std::wstring_view text(entry);
    entry += text.size() + 1;
    // "=C:=C:\dir" keeps the current directory of a drive; its name begins with "=".
    const std::size_t separator = text.find(L'=', 1);
    if (separator != std::wstring_view::npos)
      variables.push_back(
          {std::wstring(text.substr(0, separator)), std::wstring(text.substr(separator + 1))});
  }
  return variables;
}

// The inherited environment with the overrides applied, names compared without regard to case,
// as a block of "name=value" texts sorted by name, each ended by a NUL, with one NUL after all.
std::wstring environment_block(const std::map<std::string, std::string>& overrides) {
  std::vector<Variable> variables = inherited_variables();
  for (const auto& [name, value] : overrides) {
    Variable override{to_wide(name), to_wide(value)};
    const auto same = std::find_if(variables.begin(), variables.end(), [&](const Variable& v) {
      return compare_names(v.name, override.name) == CSTR_EQUAL;
    });
    if (same != variables.end()) {
      *same = std::move(override);
    } else {
      variables.push_back(std::move(override));
    }
  }
  std::sort(variables.begin(), variables.end(), [](const Variable& a, const Variable& b) {
    return compare_names(a.name, b.name) == CSTR_LESS_THAN;
  });
  std::wstring block;
  for (const Variable& variable : variables) {
    block += variable.name;
    block += L'=';
    block += variable.value;
    block += L'\0';
  }
  block += L'\0';
  return block;
}

// An inheritable copy of one of the caller's standard handles, closed with the guard; null when
// the caller has none.
class InheritedHandle {
 public:
  explicit InheritedHandle(DWORD which) {
    const HANDLE original = GetStdHandle(which);
    if (original == nullptr || original == INVALID_HANDLE_VALUE ||
        !DuplicateHandle(GetCurrentProcess(), original, GetCurrentProcess(), &handle_, 0, TRUE,
                         DUPLICATE_SAME_ACCESS)) {
      handle_ = nullptr;
    }
  }
  ~InheritedHandle() {
    if (handle_ != nullptr)
      CloseHandle(handle_);
  }
  InheritedHandle(const InheritedHandle&) = delete;
  InheritedHandle& operator=(const InheritedHandle&) = delete;

  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_ = nullptr;
};

}  // namespace

Expected<ExitStatus, IoError> run_and_wait(const Command& command) {
  if (auto error = invalid_command_text(command))
    return Unexpected{std::move(*error)};
  std::wstring line = command_line(command);
  std::wstring environment = environment_block(command.env);

  const InheritedHandle input(STD_INPUT_HANDLE);
  const InheritedHandle output(STD_OUTPUT_HANDLE);
  const InheritedHandle error(STD_ERROR_HANDLE);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.get();
  startup.hStdOutput = output.get();
  startup.hStdError = error.get();

  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                      environment.data(), nullptr, &startup, &process)) {
    return last_error();
  }
  CloseHandle(process.hThread);
  const std::unique_ptr<void, decltype(&CloseHandle)> owner(process.hProcess, &CloseHandle);
  DWORD code = 0;
  if (WaitForSingleObject(process.hProcess, INFINITE) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(process.hProcess, &code)) {
    return last_error();
  }
  return ExitStatus{static_cast<int>(code), std::nullopt};
}

}  // namespace platform::os
