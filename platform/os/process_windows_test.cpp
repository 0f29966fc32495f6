#include "platform/os/process.hpp"

#include <windows.h>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "platform/os/child_process_windows_test_support.hpp"
#include "platform/os/current_directory_test_support.hpp"
#include "platform/os/environment.hpp"
#include "platform/os/file.hpp"
#include "platform/os/owned_handle_windows.hpp"
#include "platform/os/path_text.hpp"
#include "platform/os/platform_test_support.hpp"
#include "platform/os/process_start.hpp"
#include "platform/os/scoped_env_test_support.hpp"
#include "platform/os/temp_dir.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

constexpr std::string_view kRecordVariable = "KELVO_TEST_RECORD";
constexpr std::string_view kShownPrefix = "KELVO_PROCESS_";

// The child's part: writes each argument in brackets, then each variable whose name begins with
// kShownPrefix in any letter case, as "name=value" lines, into the file that kRecordVariable
// names.
int record_arguments_and_environment() {
  std::string record;
  const std::vector<std::string> arguments = command_line_arguments(0, nullptr);
  for (std::size_t i = 1; i < arguments.size(); ++i)
    record += "[" + arguments[i] + "]";
  record += "\n";
  for (const auto& [name, value] : environment_variables()) {
    const bool shown =
        name.size() >= kShownPrefix.size() &&
        std::equal(kShownPrefix.begin(), kShownPrefix.end(), name.begin(),
                   [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); });
    if (shown)
      record += name + "=" + value + "\n";
  }
  auto file = File::create(path_from_text(environment_variable(kRecordVariable).value_or("")));
  return file && file->write_all(record) ? 0 : 1;
}
const testing::ChildPart recording_child("record", record_arguments_and_environment);

class OsProcessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    auto dir = TempDir::create();
    ASSERT_TRUE(dir) << dir.error().message();
    dir_.emplace(std::move(*dir));
    record_ = dir_->path() / "record";
  }

  // Runs the recording child and gives its record.
  std::string run_recording_child(std::vector<std::string> args,
                                  std::map<std::string, std::string> env = {}) {
    Command command = testing::child_command("record", std::move(args));
    command.env.insert(env.begin(), env.end());
    command.env[std::string(kRecordVariable)] = path_to_text(record_);
    auto status = run_and_wait(command);
    EXPECT_TRUE(status) << status.error().message();
    EXPECT_TRUE(status && status->success());
    return testing::file_text(record_);
  }

  std::optional<TempDir> dir_;
  std::filesystem::path record_;
};

// The program splits its command line by the convention that the caller quotes for.
TEST_F(OsProcessRun, PassesArgumentsInOrderAndVerbatimAlsoBeyondAscii) {
  const std::vector<std::string> args = {
      "plain",    "with space", "",        "it's \"quoted\"", R"(C:\dir with space\)",
      R"(a\\"b)", "tab\there",  "ünïcödé", "日本語 テキスト", "emoji 😀",
      "{{ x }}",  "%PATH%"};
  std::string expected;
  for (const auto& arg : args)
    expected += "[" + arg + "]";
  EXPECT_EQ(run_recording_child(args), expected + "\n");
}

TEST_F(OsProcessRun, EnvironmentOverridesReplaceVariablesOfAnyLetterCase) {
  ScopedEnv env;
  env.set("KELVO_PROCESS_INHERITED", "kept").set("KELVO_PROCESS_REPLACED", "old");
  const std::string record = run_recording_child(
      {}, {{"kelvo_process_replaced", "new"}, {"Kelvo_Process_Added", "a=b c"}});
  // One variable per name, in the system's order of names.
  EXPECT_EQ(record,
            "\nKelvo_Process_Added=a=b c\nKELVO_PROCESS_INHERITED=kept\n"
            "kelvo_process_replaced=new\n");
  EXPECT_EQ(environment_variable("KELVO_PROCESS_REPLACED"), "old");
}

// A program named as the one asked for, planted where Windows would look for a bare name first.
constexpr int kPlantedProgramRan = 99;
const testing::ChildPart planted_program("planted", [] { return kPlantedProgramRan; });

// Starts cmd by its bare name with the planted part named, for a planted copy to take it.
int start_cmd_by_its_name() {
  const auto status =
      run_and_wait({"cmd", {"/c", "exit 7"}, {{testing::kChildPartVariable, "planted"}}});
  return status && status->code ? *status->code : 100;
}
const testing::ChildPart cmd_starter("start-cmd", start_cmd_by_its_name);

// Windows would run a planted cmd.exe from either folder before the system's own.
TEST_F(OsProcessRun, ABareNameIsNotLookedForInTheWorkingDirectoryNorBesideTheCaller) {
  const std::filesystem::path working = dir_->path() / "working";
  const std::filesystem::path caller = dir_->path() / "caller";
  std::filesystem::create_directory(working);
  std::filesystem::create_directory(caller);
  std::filesystem::copy_file(testing::test_program(), caller / "starter.exe");
  Command command = testing::child_command("start-cmd");
  command.program = path_to_text(caller / "starter.exe");

  const ScopedCurrentDirectory in_working(working);
  for (const auto& planted_in : {working, caller}) {
    SCOPED_TRACE(path_to_text(planted_in));
    std::filesystem::copy_file(testing::test_program(), planted_in / "cmd.exe");
    const auto status = run_and_wait(command);
    ASSERT_TRUE(status) << status.error().message();
    EXPECT_EQ(status->code, 7);
  }
}

TEST(OsProcess, ReportsTheExitCodeWhole) {
  for (const int code : {0, 1, 255, 256, 70000}) {
    const auto status = run_and_wait({"cmd", {"/c", "exit " + std::to_string(code)}, {}});
    ASSERT_TRUE(status) << status.error().message();
    EXPECT_EQ(status->code, code);
    EXPECT_EQ(status->signal, std::nullopt);
  }
}

TEST(OsProcess, ADirectoryIsNoProgram) {
  auto dir = TempDir::create();
  ASSERT_TRUE(dir);
  // Named as a program would be, so that the system does not look for "<name>.exe" instead.
  std::filesystem::create_directory(dir->path() / "program.exe");
  const auto status = run_and_wait({path_to_text(dir->path() / "program.exe"), {}, {}});
  ASSERT_FALSE(status);
  // Windows denies access to it; Wine finds no program file.
  const IoErrorKind kind = status.error().kind();
  EXPECT_TRUE(kind == IoErrorKind::PermissionDenied || kind == IoErrorKind::NotFound)
      << status.error().message();
}

// The child's part: signals the event whose handle number it gets, if that handle is its own.
int signal_the_event() {
  const std::vector<std::string> arguments = command_line_arguments(0, nullptr);
  const auto event = reinterpret_cast<HANDLE>(std::stoull(arguments.at(1)));
  return SetEvent(event) ? 1 : 0;
}
const testing::ChildPart event_signaller("signal-event", signal_the_event);

// The caller's inheritable handles, such as the daemon connection, stay the caller's.
TEST(OsProcess, TheProgramInheritsNoHandleOfTheCallerButTheStandardOnes) {
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const OwnedHandle event(CreateEventW(&inheritable, TRUE, FALSE, nullptr));
  ASSERT_TRUE(event);
  const Command command = testing::child_command(
      "signal-event", {std::to_string(reinterpret_cast<std::uintptr_t>(event.get()))});
  const auto interactive = [](const Command& c) -> Expected<ExitStatus, IoError> {
    auto end = run_interactive(c);
    if (!end)
      return Unexpected{std::move(end).error()};
    return std::get<ExitStatus>(*end);
  };
  for (const auto& run : {run_and_wait, +interactive}) {
    const auto status = run(command);
    ASSERT_TRUE(status) << status.error().message();
    EXPECT_EQ(status->code, 0);
    EXPECT_EQ(WaitForSingleObject(event.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
  }
}

// The child's part: copies its standard input to its standard output and marks its standard
// error.
int copy_the_standard_streams() {
  std::string input;
  char buffer[256];
  DWORD got = 0;
  while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr) && got > 0)
    input.append(buffer, got);
  DWORD written = 0;
  const bool output = WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), input.data(),
                                static_cast<DWORD>(input.size()), &written, nullptr);
  const bool error = WriteFile(GetStdHandle(STD_ERROR_HANDLE), "error", 5, &written, nullptr);
  return output && error ? 0 : 1;
}
const testing::ChildPart stream_copier("copy-streams", copy_the_standard_streams);

// The caller's standard handles for as long as it lives: files of the test's.
class ScopedStandardHandles {
 public:
  ScopedStandardHandles(HANDLE input, HANDLE output, HANDLE error)
      : input_(replace(STD_INPUT_HANDLE, input)),
        output_(replace(STD_OUTPUT_HANDLE, output)),
        error_(replace(STD_ERROR_HANDLE, error)) {}
  ~ScopedStandardHandles() {
    SetStdHandle(STD_INPUT_HANDLE, input_);
    SetStdHandle(STD_OUTPUT_HANDLE, output_);
    SetStdHandle(STD_ERROR_HANDLE, error_);
  }
  ScopedStandardHandles(const ScopedStandardHandles&) = delete;
  ScopedStandardHandles& operator=(const ScopedStandardHandles&) = delete;

 private:
  static HANDLE replace(DWORD which, HANDLE handle) {
    const HANDLE previous = GetStdHandle(which);
    SetStdHandle(which, handle);
    return previous;
  }

  HANDLE input_;
  HANDLE output_;
  HANDLE error_;
};

TEST_F(OsProcessRun, TheProgramUsesTheCallersStandardStreams) {
  const std::filesystem::path input = dir_->path() / "input";
  ASSERT_TRUE(File::create(input)->write_all("typed"));
  const auto open = [](const std::filesystem::path& path, DWORD access, DWORD disposition) {
    return OwnedHandle(CreateFileW(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
  };
  const OwnedHandle in = open(input, GENERIC_READ, OPEN_EXISTING);
  const OwnedHandle out = open(dir_->path() / "output", GENERIC_WRITE, CREATE_ALWAYS);
  const OwnedHandle err = open(dir_->path() / "error", GENERIC_WRITE, CREATE_ALWAYS);
  ASSERT_NE(in.get(), INVALID_HANDLE_VALUE);
  ASSERT_NE(out.get(), INVALID_HANDLE_VALUE);
  ASSERT_NE(err.get(), INVALID_HANDLE_VALUE);
  Expected<ExitStatus, IoError> status = ExitStatus{};
  {
    const ScopedStandardHandles standard(in.get(), out.get(), err.get());
    status = run_and_wait(testing::child_command("copy-streams"));
  }
  ASSERT_TRUE(status) << status.error().message();
  EXPECT_EQ(status->code, 0);
  EXPECT_EQ(testing::file_text(dir_->path() / "output"), "typed");
  EXPECT_EQ(testing::file_text(dir_->path() / "error"), "error");
}

}  // namespace
}  // namespace platform::os
