#include "kelvo/src/client/commands/edit/session.hpp"

#include <fstream>
#include <sstream>

#include "platform/os/scoped_env_test_support.hpp"
#include "platform/os/temp_dir.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using kelvo_lib::EditableTask;
using kelvo_lib::EditMode;
using Strings = std::vector<std::string>;
using ::testing::EndsWith;
using ::testing::StartsWith;

// Runs edit_tasks with TMPDIR pointing at a folder of the test's own, so that the test sees
// whether the session left anything behind. Editors are shell snippets given the path as "$1".
class EditSession : public ::testing::Test {
 protected:
  void SetUp() override {
    auto created = platform::os::TempDir::create();
    ASSERT_TRUE(created.has_value());
    scratch_.emplace(std::move(*created));
    temp_root_ = scratch_->path() / "tmp";
    fs::create_directory(temp_root_);
    env_.set("TMPDIR", temp_root_.string());
  }

  Reported<std::vector<EditableTask>> edit(EditMode mode, std::vector<EditableTask> tasks,
                                           const std::string& editor_script) {
    env_.set("EDITOR", "sh -c '" + editor_script + "' sh");
    settings_.client.edit_mode = mode;
    auto result = edit_tasks(settings_, std::move(tasks));
    EXPECT_TRUE(fs::is_empty(temp_root_)) << "the session left files behind";
    return result;
  }

  fs::path marker() const { return scratch_->path() / "marker"; }
  std::string read_marker() const {
    std::stringstream content;
    content << std::ifstream(marker()).rdbuf();
    return content.str();
  }
  // An existing directory, as the files mode wants one.
  fs::path existing() const { return scratch_->path(); }

  platform::os::ScopedEnv env_;
  std::optional<platform::os::TempDir> scratch_;
  fs::path temp_root_;
  kelvo_lib::Settings settings_;
};

TEST_F(EditSession, TomlModeReturnsTheTablesOfTheEditedDocumentInKeyOrder) {
  const std::vector<EditableTask> tasks = {{2, "a", "/w", std::nullopt, 0},
                                           {10, "b", "/v", "x", -1}};
  struct Case {
    std::string name;
    std::string editor;
    std::vector<EditableTask> expected;
  };
  const Case cases[] = {
      {"unchanged", "true", {tasks[1], tasks[0]}},
      {"command edited",
       R"(sed -i "s/\"a\"/\"ls -l\"/" "$1")",
       {tasks[1], {2, "ls -l", "/w", std::nullopt, 0}}},
      {"table added under a key other than its id",
       R"(printf "[1]\nid = 5\ncommand = \"\"\npath = \"/nowhere\"\npriority = 3\n" >> "$1")",
       {{5, "", "/nowhere", std::nullopt, 3}, tasks[1], tasks[0]}},
      {"table deleted", R"(sed -i "/^\[2\]/,\$d" "$1")", {tasks[1]}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = edit(EditMode::Toml, tasks, c.editor);
    ASSERT_TRUE(result) << result.error().layout();
    EXPECT_EQ(*result, c.expected);
  }
}

TEST_F(EditSession, FilesModeReadsTheFieldsBackIntoEachTask) {
  const std::vector<EditableTask> tasks = {{3, "a", existing(), std::nullopt, 1},
                                           {4, "b", existing(), "x", 2}};
  auto result = edit(EditMode::Files, tasks,
                     R"(printf "ls\n-l\n" > "$1/3/command"; printf "  new\n" > "$1/3/label";)"
                     R"( printf " -7 " > "$1/4/priority"; mkdir "$1/extra")");
  ASSERT_TRUE(result) << result.error().layout();
  EXPECT_EQ(*result, (std::vector<EditableTask>{{3, "ls\n-l", existing(), "new", 1},
                                                {4, "b", existing(), "x", -7}}));
}

TEST_F(EditSession, TheEditorGetsAPrivateDirectoryOrAPrivateDocumentInOne) {
  const std::string record_mode = R"(stat -c %a "$1" > )" + marker().string();
  ASSERT_TRUE(edit(EditMode::Files, {}, record_mode));
  EXPECT_EQ(read_marker(), "700\n");
  ASSERT_TRUE(
      edit(EditMode::Toml, {},
           R"(test "${1##*/}" = tasks.toml && stat -c %a "$1" "${1%/*}" > )" + marker().string()));
  EXPECT_EQ(read_marker(), "600\n700\n");
}

TEST_F(EditSession, AnEmptyListStillRunsTheEditorOnAnEmptyLayout) {
  auto toml = edit(EditMode::Toml, {}, R"(test ! -s "$1")");
  ASSERT_TRUE(toml) << toml.error().layout();
  EXPECT_TRUE(toml->empty());
  auto files = edit(EditMode::Files, {}, R"x(test -z "$(ls -A "$1")")x");
  ASSERT_TRUE(files) << files.error().layout();
  EXPECT_TRUE(files->empty());
}

TEST_F(EditSession, FailuresOfEveryStepEndTheSession) {
  const std::vector<EditableTask> one = {{3, "a", "/w", std::nullopt, 0}};
  const std::vector<EditableTask> in_files = {{3, "a", existing(), std::nullopt, 0}};
  const std::string touch_marker = "touch " + marker().string();
  struct Case {
    std::string name;
    EditMode mode;
    std::vector<EditableTask> tasks;
    std::string editor;
    std::string first;
    std::string last_ends_with;
  };
  const Case cases[] = {
      {"editor fails", EditMode::Toml, one, "exit 3",
       "The editor exited with a non-zero code. Aborting.", "Aborting."},
      {"document deleted", EditMode::Toml, one, R"(rm "$1")", "I/O error at path \"",
       "/tasks.toml\" while reading temporary file:\nNo such file or directory (os error 2)"},
      {"document not UTF-8", EditMode::Toml, one, R"(printf "\377" > "$1")", "I/O error at path",
       "while reading temporary file:\nstream did not contain valid UTF-8"},
      {"document broken", EditMode::Toml, one, R"(printf "[3]\nid =\n" > "$1")",
       "Some error occurred. \nFailed to deserialize tasks to toml:\nTOML parse error at line 2",
       ""},
      {"path not text",
       EditMode::Toml,
       {{3, "a", "/w\xff", std::nullopt, 0}},
       touch_marker,
       "Some error occurred. \nFailed to serialize tasks to toml:\npath contains invalid UTF-8 "
       "characters",
       "characters"},
      {"field emptied", EditMode::Files, in_files, R"(: > "$1/3/path")",
       "Found empty path after edit for task 3", "task 3"},
      {"editor fails in files mode", EditMode::Files, in_files, "exit 1",
       "The editor exited with a non-zero code. Aborting.", "Aborting."},
      {"two tasks with one id",
       EditMode::Files,
       {in_files[0], in_files[0]},
       touch_marker,
       "I/O error at path",
       "/3\" while creating task dir:\nFile exists (os error 17)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(marker());
    auto result = edit(c.mode, c.tasks, c.editor);
    ASSERT_FALSE(result);
    EXPECT_THAT(result.error().chain().front(), StartsWith(c.first));
    EXPECT_THAT(result.error().chain().back(), EndsWith(c.last_ends_with));
    EXPECT_FALSE(fs::exists(marker())) << "the editor ran";
  }
}

TEST_F(EditSession, ATemporaryDirectoryThatCannotBeMadeIsReported) {
  env_.set("TMPDIR", (scratch_->path() / "missing").string());
  settings_.client.edit_mode = EditMode::Toml;
  auto result = edit_tasks(settings_, {});
  ASSERT_FALSE(result);
  ASSERT_EQ(result.error().chain().size(), 2u);
  EXPECT_EQ(result.error().chain()[0], "Failed to create temporary directory for edtiting.");
  EXPECT_THAT(result.error().chain()[1], EndsWith(")"));
}

}  // namespace
}  // namespace kelvo
