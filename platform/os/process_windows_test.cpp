#include "platform/os/process.hpp"

#include <algorithm>
#include <cctype>

#include "platform/os/environment.hpp"
#include "platform/os/file.hpp"
#include "platform/os/path_text.hpp"
#include "platform/os/platform_test_support.hpp"
#include "platform/os/process_start.hpp"
#include "platform/os/scoped_env.hpp"
#include "platform/os/temp_dir.hpp"
#include "platform/os/test_child_windows.hpp"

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

}  // namespace
}  // namespace platform::os
