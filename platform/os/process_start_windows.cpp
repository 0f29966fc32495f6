#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <memory>
#include <shellapi.h>

#include "platform/os/process_start.hpp"
#include "platform/os/standard_output.hpp"
#include "platform/os/wide_text_windows.hpp"

namespace platform::os {
namespace {

// The code page to give back, when the program changed it.
UINT original_output_code_page = 0;

void restore_output_code_page() {
  if (original_output_code_page != 0)
    SetConsoleOutputCP(original_output_code_page);
}

// Ctrl+C and the closing of the console end the program without its exit handlers.
BOOL WINAPI restore_before_the_end(DWORD) {
  restore_output_code_page();
  return FALSE;
}

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

void enable_control_sequences(HANDLE console) {
  DWORD mode = 0;
  if (GetConsoleMode(console, &mode)) {
    // A console that refuses it would show the sequences as they are: it gets no colours then
    // (takes_control_sequences).
    SetConsoleMode(console, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  }
}

}  // namespace

void limit_library_search_to_system_folder() {
  // A failure leaves the usual search order, as it was before: no reason to stop the program.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

std::vector<std::string> command_line_arguments(int, char**) {
  int count = 0;
  const std::unique_ptr<wchar_t*, decltype(&LocalFree)> arguments(
      CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
  std::vector<std::string> texts;
  if (!arguments)
    return texts;
  for (int i = 0; i < count; ++i)
    texts.push_back(from_wide(arguments.get()[i]));
  return texts;
}

void prepare_standard_streams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);

  bool console_output = false;
  for (const DWORD stream : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    const HANDLE handle = GetStdHandle(stream);
    if (is_console(handle)) {
      console_output = true;
      enable_control_sequences(handle);
    }
  }
  if (console_output && GetConsoleOutputCP() != CP_UTF8) {
    original_output_code_page = GetConsoleOutputCP();
    SetConsoleOutputCP(CP_UTF8);
    std::atexit(restore_output_code_page);
    SetConsoleCtrlHandler(restore_before_the_end, TRUE);
  }
  buffer_standard_streams();
}

}  // namespace platform::os
