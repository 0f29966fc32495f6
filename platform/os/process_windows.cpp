#include <windows.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/os/end_requests.hpp"
#include "platform/os/inherited_handles_windows.hpp"
#include "platform/os/interactive_console_windows.hpp"
#include "platform/os/os_error.hpp"
#include "platform/os/owned_handle_windows.hpp"
#include "platform/os/process.hpp"
#include "platform/os/program_search_windows.hpp"
#include "platform/os/shell_quote.hpp"
#include "platform/os/wide_text_windows.hpp"

namespace platform::os {
namespace {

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

// A started program, with the caller's standard handles and no other handle of the caller.
class ChildProcess {
 public:
  // `flags` are CreateProcessW's creation flags beyond the Unicode environment.
  static Expected<ChildProcess, IoError> start(const Command& command, DWORD flags) {
    if (auto error = invalid_command_text(command))
      return Unexpected{std::move(*error)};
    // No program has an empty name.
    const std::optional<std::filesystem::path> application =
        command.program.empty() ? std::nullopt
                                : find_program(to_wide(command.program), program_directories());
    if (!application)
      return Unexpected{IoError::from_os(ERROR_FILE_NOT_FOUND)};
    std::wstring line = command_line(command);
    std::wstring environment = environment_block(command.env);

    auto handles = InheritedHandles::standard_streams();
    if (!handles)
      return Unexpected{std::move(handles).error()};
    STARTUPINFOEXW startup{};
    flags |= handles->prepare(startup);

    PROCESS_INFORMATION process{};
    if (!CreateProcessW(application->c_str(), line.data(), nullptr, nullptr, handles->any(),
                        flags | CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr,
                        &startup.StartupInfo, &process)) {
      return Unexpected{last_os_error()};
    }
    return ChildProcess(OwnedHandle(process.hProcess), OwnedHandle(process.hThread));
  }

  HANDLE process() const { return process_.get(); }
  HANDLE main_thread() const { return thread_.get(); }

  // For a program started suspended. A program terminated meanwhile fails to resume.
  Expected<ExitStatus, IoError> resume_and_wait() const {
    if (ResumeThread(main_thread()) == static_cast<DWORD>(-1)) {
      auto error = last_os_error();
      TerminateProcess(process(), CONTROL_C_EXIT);
      return Unexpected{std::move(error)};
    }
    return wait();
  }

  Expected<ExitStatus, IoError> wait() const {
    DWORD code = 0;
    if (WaitForSingleObject(process(), INFINITE) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process(), &code)) {
      return Unexpected{last_os_error()};
    }
    return ExitStatus{static_cast<int>(code), std::nullopt};
  }

 private:
  ChildProcess(OwnedHandle process, OwnedHandle thread)
      : process_(std::move(process)), thread_(std::move(thread)) {}

  OwnedHandle process_;
  OwnedHandle thread_;
};

// Runs the program in a job of its own, which a request to end terminates whole: the program
// may be a shell that started the editor.
Expected<ExitStatus, IoError> run_guarded(const Command& command, InteractiveConsole& console) {
  const OwnedHandle job(CreateJobObjectW(nullptr, nullptr));
  if (!job)
    return Unexpected{last_os_error()};
  auto child = ChildProcess::start(command, CREATE_SUSPENDED);
  if (!child)
    return Unexpected{std::move(child).error()};
  if (!AssignProcessToJobObject(job.get(), child->process())) {
    auto error = last_os_error();
    TerminateProcess(child->process(), CONTROL_C_EXIT);
    return Unexpected{std::move(error)};
  }
  console.guard(job.get());
  auto status = child->resume_and_wait();
  console.release(child->process());
  return status;
}

// A request that the console's handler has taken in and is handing on to the guard, which the
// handler thread does at once: waiting for it is a matter of that thread's next steps.
std::string request_on_its_way(EndRequests& requests) {
  while (true) {
    if (auto ending = requests.take())
      return *ending;
    Sleep(1);
  }
}

}  // namespace

Expected<ExitStatus, IoError> run_and_wait(const Command& command) {
  auto child = ChildProcess::start(command, 0);
  if (!child)
    return Unexpected{std::move(child).error()};
  return child->wait();
}

Expected<InteractiveEnd, IoError> run_interactive(const Command& command) {
  EndRequests requests;
  InteractiveConsole console;
  // Caught by the caller's guard before the call: there is no point in starting the program.
  if (auto ending = requests.take())
    return Interrupted{*ending};
  auto status = run_guarded(command, console);
  if (auto ending = requests.take())
    return Interrupted{*ending};
  if (console.end_requested())
    return Interrupted{request_on_its_way(requests)};
  if (!status)
    return Unexpected{std::move(status).error()};
  return *status;
}

}  // namespace platform::os
