#include "kelvo/src/client/commands/edit/editor.hpp"

#include <fstream>
#include <memory>
#include <sys/stat.h>

#include "platform/log/event.hpp"
#include "platform/os/file.hpp"
#include "platform/os/scoped_env_test_support.hpp"
#include "platform/os/temp_dir.hpp"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using Strings = std::vector<std::string>;

// A fake editor that writes its arguments and the variables it sees into the file named by the
// configured variable RECORD.
constexpr const char* kFakeEditor = R"(#!/bin/sh
for a in "$@"; do printf 'arg:%s\n' "$a"; done > "$RECORD"
printf 'KELVO_EDIT_PATH:%s\n' "$KELVO_EDIT_PATH" >> "$RECORD"
)";

class EditRunEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    auto dir = platform::os::TempDir::create();
    ASSERT_TRUE(dir) << dir.error().message();
    temp_.emplace(std::move(*dir));
    dir_ = temp_->path();
    editor_ = dir_ / "fake-editor";
    std::ofstream(editor_) << kFakeEditor;
    ASSERT_EQ(chmod(editor_.c_str(), 0755), 0);
    record_ = dir_ / "record";
    settings_.daemon.env_vars["RECORD"] = record_.string();
  }

  void set_editor(const std::optional<std::string>& value) { env_.set("EDITOR", value); }
  void use_fake_editor(const std::string& options = "") { set_editor(editor_.string() + options); }

  std::string record() const {
    auto file = platform::os::File::open_read_only(record_);
    if (!file)
      return "(no record: " + file.error().message() + ")";
    auto text = file->read_to_end();
    return text ? *text : "(unreadable record: " + text.error().message() + ")";
  }

  platform::os::ScopedEnv env_;
  std::optional<platform::os::TempDir> temp_;
  std::filesystem::path dir_;
  std::filesystem::path editor_;
  std::filesystem::path record_;
  kelvo_lib::Settings settings_;
};

TEST_F(EditRunEditor, HandsTheEditorItsOptionsAndTheQuotedPath) {
  const std::string names[] = {"tasks.toml", "my tasks.toml", "it's here!.toml", "ünï $HOME"};
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    use_fake_editor(" --wait");
    const std::filesystem::path path = dir_ / name;
    auto result = run_editor(settings_, path);
    ASSERT_TRUE(result) << result.error().layout();
    EXPECT_EQ(record(), fmt::format("arg:--wait\narg:{0}\nKELVO_EDIT_PATH:{0}\n", path.string()));
  }
}

TEST_F(EditRunEditor, RunsThroughShOnThisPlatformWithThePathInTheEnvironment) {
  auto sink = std::make_shared<platform::log::CaptureSink>();
  platform::log::ScopedSink scoped(sink);
  use_fake_editor();
  settings_.daemon.env_vars["KELVO_EDIT_PATH"] = "configured";
  const std::filesystem::path path = dir_ / "a b";

  ASSERT_TRUE(run_editor(settings_, path));
  EXPECT_EQ(record(), fmt::format("arg:{0}\nKELVO_EDIT_PATH:{0}\n", path.string()));
  EXPECT_EQ(settings_.daemon.env_vars.at("KELVO_EDIT_PATH"), "configured");

  ASSERT_EQ(sink->events().size(), 2u);
  EXPECT_TRUE(sink->events()[0].message.starts_with("Inject environment variables: {"));
  EXPECT_EQ(sink->events()[1].fields.at(0).value,
            fmt::format(R"("sh" "-c" "{} '{}'")", editor_.string(), path.string()));
}

TEST_F(EditRunEditor, UsesAConfiguredTemplate) {
  use_fake_editor();
  settings_.daemon.shell_command = Strings{"/bin/sh", "-c", "{{kelvo_command_string}}"};
  ASSERT_TRUE(run_editor(settings_, dir_ / "x"));
  EXPECT_EQ(record(), fmt::format("arg:{0}\nKELVO_EDIT_PATH:{0}\n", (dir_ / "x").string()));
}

TEST_F(EditRunEditor, ReportsFailures) {
  struct Case {
    std::string name;
    std::string editor;
    std::optional<Strings> shell_command;
    Strings chain;
  };
  const Case cases[] = {
      {"editor exits with 1",
       "false",
       std::nullopt,
       {"The editor exited with a non-zero code. Aborting."}},
      {"editor killed by a signal",
       "kill -KILL $$; true",
       std::nullopt,
       {"The editor exited with a non-zero code. Aborting."}},
      {"shell cannot be started",
       "vi",
       Strings{"kelvo-no-such-shell", "-c", "{{ kelvo_command_string }}"},
       {"Editor command did somehow fail. Aborting.", "No such file or directory (os error 2)"}},
      {"template names an unknown variable",
       "vi",
       Strings{"sh", "-c", "{{ command }}"},
       {fmt::format("Failed to render shell command for template: {{{{ command }}}} and "
                    "parameters: {{\"kelvo_command_string\": \"vi {}\"}}",
                    (dir_ / "x").string()),
        "unknown variable 'command' in expression at byte 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    set_editor(c.editor);
    settings_.daemon.shell_command = c.shell_command;
    auto result = run_editor(settings_, dir_ / "x");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().chain(), c.chain);
  }
}

}  // namespace
}  // namespace kelvo
