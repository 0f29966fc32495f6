#include "kelvo/src/client/commands/edit/field_files.hpp"

#include <fstream>
#include <sstream>
#include <stdlib.h>

#include "platform/os/path_text.hpp"
#include "platform/os/platform_test_support.hpp"
#include "platform/os/temp_dir.hpp"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using kelvo_lib::EditableTask;
using platform::IoError;
using platform::os::path_from_text;
using platform::os::path_to_text;
using platform::os::quote_path;
namespace testing_os = platform::os::testing;

class EditFieldFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    auto created = platform::os::TempDir::create();
    ASSERT_TRUE(created.has_value());
    temp_.emplace(std::move(*created));
    base_ = temp_->path();
  }

  static std::string read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
  }
  static void write(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }

  EditableTask task() const { return EditableTask{7, "echo hi", base_, std::nullopt, -3}; }

  std::optional<platform::os::TempDir> temp_;
  fs::path base_;
};

TEST_F(EditFieldFiles, WritesOneDirectoryWithFourFilesWithoutLineBreaks) {
  EditableTask labelled{0, "ls", path_from_text("/tmp/" + std::string(testing_os::kNotUnicode)),
                        "my label", 12};
  ASSERT_TRUE(write_editable_fields(task(), base_).has_value());
  ASSERT_TRUE(write_editable_fields(labelled, base_).has_value());

  EXPECT_EQ(read(base_ / "7" / "command"), "echo hi");
  EXPECT_EQ(read(base_ / "7" / "path"), path_to_text(base_));
  EXPECT_EQ(read(base_ / "7" / "label"), "");
  EXPECT_TRUE(fs::exists(base_ / "7" / "label"));
  EXPECT_EQ(read(base_ / "7" / "priority"), "-3");
  EXPECT_EQ(read(base_ / "0" / "path"), "/tmp/\xEF\xBF\xBD");
  EXPECT_EQ(read(base_ / "0" / "label"), "my label");
  EXPECT_EQ(read(base_ / "0" / "priority"), "12");

  const auto again = write_editable_fields(task(), base_);
  ASSERT_FALSE(again.has_value());
  EXPECT_EQ(again.error().chain().back(),
            "I/O error at path " + quote_path(base_ / "7") + " while creating task dir:\n" +
                IoError::from_os(testing_os::kAlreadyExists).message());
}

TEST_F(EditFieldFiles, ReadsBackTrimmedEdits) {
  struct Case {
    std::string file;
    std::string content;
    EditableTask expected;
  };
  const EditableTask original = task();
  const auto edited = [&](auto change) {
    EditableTask copy = original;
    change(copy);
    return copy;
  };
  const Case cases[] = {
      {"command", "echo hi\n", original},
      {"command", " \techo one\r\necho two\u3000\n",
       edited([](auto& t) { t.original_command = "echo one\r\necho two"; })},
      {"path", path_to_text(base_) + "\n", original},
      {"path", ".", edited([](auto& t) { t.path = "."; })},
      {"label", " \n\t\u00A0", original},
      {"label", "  my label \n", edited([](auto& t) { t.label = "my label"; })},
      {"priority", "5\n", edited([](auto& t) { t.priority = 5; })},
      {"priority", "+5", edited([](auto& t) { t.priority = 5; })},
      {"priority", " 5 ", edited([](auto& t) { t.priority = 5; })},
      {"priority", "-2147483648", edited([](auto& t) { t.priority = -2147483648; })},
  };
  for (const auto& [file, content, expected] : cases) {
    fs::remove_all(base_ / "7");
    ASSERT_TRUE(write_editable_fields(original, base_).has_value());
    write(base_ / "7" / file, content);
    write(base_ / "stray-file", "ignored");
    EditableTask read_back = original;
    const auto result = read_back_edited_fields(read_back, base_);
    ASSERT_TRUE(result.has_value()) << file << ": " << content << "\n" << result.error().layout();
    EXPECT_EQ(read_back, expected) << file << ": " << content;
  }
}

TEST_F(EditFieldFiles, RefusesBadEditsInFieldOrder) {
  using Chain = std::vector<std::string>;
  const fs::path directory = base_ / "7";
  struct Case {
    std::vector<std::pair<std::string, std::string>> files;
    Chain chain;
  };
  const Case cases[] = {
      {{{"command", " \n"}}, {"Found empty command after edit for task 7"}},
      {{{"path", "\n"}, {"command", ""}}, {"Found empty command after edit for task 7"}},
      {{{"path", "\n"}}, {"Found empty path after edit for task 7"}},
      {{{"path", "/does/not/exist\n"}},
       {"Found non-existing path '/does/not/exist' after edit for task 7"}},
      {{{"priority", "abc\n"}},
       {"Failed to parse priority string 'abc\n' into an integer for task 7",
        "invalid digit found in string"}},
      {{{"priority", ""}},
       {"Failed to parse priority string '' into an integer for task 7",
        "cannot parse integer from empty string"}},
      {{{"priority", "2147483648"}},
       {"Failed to parse priority string '2147483648' into an integer for task 7",
        "number too large to fit in target type"}},
      {{{"priority", "1.5"}},
       {"Failed to parse priority string '1.5' into an integer for task 7",
        "invalid digit found in string"}},
      {{{"priority", "+-5"}},
       {"Failed to parse priority string '+-5' into an integer for task 7",
        "invalid digit found in string"}},
      {{{"command", "\xff"}},
       {"I/O error at path " + quote_path(directory / "command") +
        " while reading command file:\nstream did not contain valid UTF-8"}},
  };
  for (const auto& [files, chain] : cases) {
    fs::remove_all(base_ / "7");
    ASSERT_TRUE(write_editable_fields(task(), base_).has_value());
    for (const auto& [file, content] : files)
      write(base_ / "7" / file, content);
    EditableTask read_back = task();
    const auto result = read_back_edited_fields(read_back, base_);
    ASSERT_FALSE(result.has_value()) << chain.front();
    EXPECT_EQ(result.error().chain(), chain);
  }

  fs::remove_all(base_ / "7");
  ASSERT_TRUE(write_editable_fields(task(), base_).has_value());
  fs::remove(base_ / "7" / "label");
  EditableTask read_back = task();
  const auto missing = read_back_edited_fields(read_back, base_);
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().chain(), Chain{"I/O error at path " + quote_path(directory / "label") +
                                           " while reading label file:\n" +
                                           IoError::from_os(testing_os::kNotFound).message()});
}

}  // namespace
}  // namespace kelvo
