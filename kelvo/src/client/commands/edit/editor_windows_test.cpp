#include "kelvo/src/client/commands/edit/editor.hpp"

#include <fmt/format.h>
#include <memory>

#include "platform/debug/formatter.hpp"
#include "platform/log/event.hpp"
#include "platform/os/child_process_windows_test_support.hpp"
#include "platform/os/environment.hpp"
#include "platform/os/file.hpp"
#include "platform/os/path_text.hpp"
#include "platform/os/platform_test_support.hpp"
#include "platform/os/process_start.hpp"
#include "platform/os/scoped_env_test_support.hpp"
#include "platform/os/temp_dir.hpp"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using Strings = std::vector<std::string>;
namespace os = platform::os;

// The editor's part, played by this test program: writes its arguments and the variable
// KELVO_EDIT_PATH into the file that RECORD names, and exits with the code EXIT_WITH holds.
int fake_editor() {
  std::string record;
  const Strings arguments = os::command_line_arguments(0, nullptr);
  for (std::size_t i = 1; i < arguments.size(); ++i)
    record += "arg:" + arguments[i] + "\n";
  record += "KELVO_EDIT_PATH:" + os::environment_variable("KELVO_EDIT_PATH").value_or("") + "\n";
  auto file = os::File::create(os::path_from_text(os::environment_variable("RECORD").value_or("")));
  if (!file || !file->write_all(record))
    return 100;
  return std::stoi(os::environment_variable("EXIT_WITH").value_or("0"));
}
const os::testing::ChildPart editor_child("fake-editor", fake_editor);

// Wine has no PowerShell: the editor starts through cmd unless a test asks for the default.
class EditRunEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    auto dir = os::TempDir::create();
    ASSERT_TRUE(dir) << dir.error().message();
    temp_.emplace(std::move(*dir));
    dir_ = temp_->path();
    record_ = dir_ / "record";
    settings_.daemon.shell_command = Strings{"cmd", "/c", "{{ kelvo_command_string }}"};
    settings_.daemon.env_vars = {{os::testing::kChildPartVariable, "fake-editor"},
                                 {"RECORD", os::path_to_text(record_)}};
    editor_ = os::path_to_text(os::testing::test_program());
    env_.set("EDITOR", editor_ + " --wait");
  }

  std::string record() const { return os::testing::file_text(record_); }

  os::ScopedEnv env_;
  std::optional<os::TempDir> temp_;
  std::filesystem::path dir_;
  std::filesystem::path record_;
  std::string editor_;
  kelvo_lib::Settings settings_;
};

TEST_F(EditRunEditor, StartsTheEditorThroughTheTemplateWithThePathInTheEnvironment) {
  for (const char* name : {"tasks.toml", "ünï.toml", "日本.toml"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path path = dir_ / os::path_from_text(name);
    const std::string path_text = os::path_to_text(path);
    auto result = run_editor(settings_, path);
    ASSERT_TRUE(result) << result.error().layout();
    EXPECT_EQ(record(), fmt::format("arg:--wait\narg:{0}\nKELVO_EDIT_PATH:{0}\n", path_text));
  }
}

// What starts PowerShell is checked as the arguments it gets: the console switched to UTF-8, then
// the editor with the path quoted for Windows. Whether PowerShell then runs the editor is the
// system's business (Wine has a stand-in that runs nothing).
TEST_F(EditRunEditor, TheDefaultTemplateHandsTheCommandToPowerShell) {
  auto sink = std::make_shared<platform::log::CaptureSink>();
  platform::log::ScopedSink scoped(sink);
  settings_.daemon.shell_command.reset();
  const std::filesystem::path path = dir_ / "my tasks.toml";

  (void)run_editor(settings_, path);
  const std::string command_text = editor_ + " --wait \"" + os::path_to_text(path) + "\"";
  ASSERT_EQ(sink->events().size(), 2u);
  EXPECT_EQ(sink->events()[1].fields.at(0).value,
            "\"powershell\" \"-c\" " +
                platform::debug::quote("[Console]::OutputEncoding = [Text.UTF8Encoding]::UTF8; " +
                                       command_text));
}

TEST_F(EditRunEditor, ReportsFailures) {
  struct Case {
    std::string name;
    std::optional<std::string> exit_with;
    Strings shell_command;
    Strings chain;
  };
  const Case cases[] = {
      {"editor exits with 1",
       "1",
       {"cmd", "/c", "{{ kelvo_command_string }}"},
       {"The editor exited with a non-zero code. Aborting."}},
      {"shell cannot be started",
       std::nullopt,
       {"kelvo-no-such-shell", "/c", "{{ kelvo_command_string }}"},
       {"Editor command did somehow fail. Aborting.",
        platform::IoError::from_os(os::testing::kNotFound).message()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settings_.daemon.shell_command = c.shell_command;
    if (c.exit_with)
      settings_.daemon.env_vars["EXIT_WITH"] = *c.exit_with;
    auto result = run_editor(settings_, dir_ / "x");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().chain(), c.chain);
  }
}

}  // namespace
}  // namespace kelvo
