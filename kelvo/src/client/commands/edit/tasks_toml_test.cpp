#include "kelvo/src/client/commands/edit/tasks_toml.hpp"

#include "platform/os/path_text.hpp"
#include "platform/os/platform_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using kelvo_lib::EditableTask;

EditableTask task(std::uint64_t id, std::string command, std::string path,
                  std::optional<std::string> label, std::int32_t priority) {
  return EditableTask{id, std::move(command), platform::os::path_from_text(path), std::move(label),
                      priority};
}

std::vector<EditableTask> read_ok(const std::string& document) {
  auto result = read_edited_tasks_toml(document);
  EXPECT_TRUE(result.has_value()) << document << "\n" << result.error().message();
  return result.has_value() ? *result : std::vector<EditableTask>{};
}

TEST(EditTasksToml, WritesTablesOrderedByKeyTextInTheFixedLayout) {
  const std::vector<EditableTask> tasks = {
      task(9, "ls -la", "/home/me", std::nullopt, 0),
      task(10, "echo \"hi\"", "C:\\Users\\me", "", -1),
      task(9, "replaced", "/", std::nullopt, 3),
  };
  const auto document = write_tasks_toml(tasks);
  ASSERT_TRUE(document.has_value());
  EXPECT_EQ(*document,
            "[10]\n"
            "id = 10\n"
            "command = 'echo \"hi\"'\n"
            "path = 'C:\\Users\\me'\n"
            "label = \"\"\n"
            "priority = -1\n"
            "\n"
            "[9]\n"
            "id = 9\n"
            "command = \"replaced\"\n"
            "path = \"/\"\n"
            "priority = 3\n");
  EXPECT_EQ(*write_tasks_toml({}), "");
}

TEST(EditTasksToml, RoundTripsAwkwardValues) {
  const std::vector<EditableTask> tasks = {
      task(1, "echo one\necho two", "/tmp/it's \\ here", "a'''b\"\"\"c\\", 2147483647),
      task(18446744073709551615ULL, "", "", "\ttabbed\r", -2147483648),
  };
  const auto document = write_tasks_toml(tasks);
  ASSERT_TRUE(document.has_value());
  EXPECT_EQ(read_ok(*document), tasks) << *document;
  EXPECT_TRUE(read_ok("").empty());
}

TEST(EditTasksToml, RefusesAPathThatIsNotUtf8) {
  const auto document = write_tasks_toml(
      {task(1, "ls", "/tmp/" + std::string(platform::os::testing::kNotUnicode), std::nullopt, 0)});
  ASSERT_FALSE(document.has_value());
  EXPECT_EQ(document.error().message(),
            "Some error occurred. \nFailed to serialize tasks to toml:\npath "
            "contains invalid UTF-8 "
            "characters");
}

TEST(EditTasksToml, MapsEditedTablesToTasks) {
  const std::string base = "id = 10\ncommand = 'c'\npath = '/p'\npriority = 1\n";
  struct Case {
    std::string document;
    std::vector<EditableTask> expected;
  };
  const Case cases[] = {
      // a renamed header keeps the task of its id and is ordered by the new key
      {"[zz]\n" + base + "[9]\nid = 9\ncommand = 'n'\npath = '/'\npriority = 0\n",
       {task(9, "n", "/", std::nullopt, 0), task(10, "c", "/p", std::nullopt, 1)}},
      {"[7]\nid = 8\ncommand = 'c'\npath = '/p'\npriority = 1\n",
       {task(8, "c", "/p", std::nullopt, 1)}},
      // two tables with one id give two entries; unknown keys are skipped
      {"[a]\n" + base + "[b]\n" + base + "extra = [1, {x = 2}]\n",
       {task(10, "c", "/p", std::nullopt, 1), task(10, "c", "/p", std::nullopt, 1)}},
      {"[t]\npriority = 1\npath = '/p'\nlabel = ''\ncommand = 'c'\nid = 10\n",
       {task(10, "c", "/p", "", 1)}},
      // the array form: five elements in field order, more are ignored
      {"t = [3, 'c', '/p', 'l', -4]\nu = [4, 'c', '/p', 'l', 5, 'extra']\n",
       {task(3, "c", "/p", "l", -4), task(4, "c", "/p", "l", 5)}},
      {"x = {id = 1, command = 'c', path = '/p', priority = 0}\n",
       {task(1, "c", "/p", std::nullopt, 0)}},
  };
  for (const auto& [document, expected] : cases)
    EXPECT_EQ(read_ok(document), expected) << document;
}

TEST(EditTasksToml, ReportsMappingAndSyntaxFaultsWithTheirPosition) {
  struct Case {
    std::string document;
    std::string rendered;
  };
  const Case cases[] = {
      {"[1]\nid = 1\ncommand = 'c'\npath = '/'\npriority = 2147483648\n",
       "TOML parse error at line 5, column 12\n  |\n5 | priority = 2147483648\n"
       "  |            ^^^^^^^^^^\ninvalid value: integer `2147483648`, "
       "expected i32\n"},
      {"[1]\nid = -1\n",
       "TOML parse error at line 2, column 6\n  |\n2 | id = -1\n  |      ^^\n"
       "invalid value: integer `-1`, expected u64\n"},
      {"[1]\nid = 1\npriority = \"5\"\n",
       "TOML parse error at line 3, column 12\n  |\n3 | priority = \"5\"\n  |  "
       "          ^^^\n"
       "invalid type: string \"5\", expected i32\n"},
      {"[1]\nid = 1\ncommand = 2.0\n",
       "TOML parse error at line 3, column 11\n  |\n3 | command = 2.0\n  |     "
       "      ^^^\n"
       "invalid type: floating point `2.0`, expected a string\n"},
      {"[1]\nid = 1\ncommand = 'c'\npath = true\n",
       "TOML parse error at line 4, column 8\n  |\n4 | path = true\n  |        "
       "^^^^\n"
       "invalid type: boolean `true`, expected path string\n"},
      {"key = 1\n",
       "TOML parse error at line 1, column 7\n  |\n1 | key = 1\n  |       ^\n"
       "invalid type: integer `1`, expected struct EditableTask\n"},
      {"[1]\nid = 1\ncommand = 'c'\nlabel = []\n",
       "TOML parse error at line 4, column 9\n  |\n4 | label = []\n  |         "
       "^^\n"
       "invalid type: sequence, expected a string\n"},
      {"[1]\nid = 1\npath = '/'\npriority = 1\nother = 2\n",
       "TOML parse error at line 1, column 2\n  |\n1 | [1]\n  |  ^\nmissing "
       "field `command`\n"},
      {"[1]\nunknown = 1\n",
       "TOML parse error at line 1, column 2\n  |\n1 | "
       "[1]\n  |  ^\nmissing field `id`\n"},
      {"d = 1979-05-27\n",
       "TOML parse error at line 1, column 5\n  |\n1 | d = 1979-05-27\n"
       "  |     ^^^^^^^^^^\nmissing field `id`\n"},
      {"t = [1, 'c', '/', 'l']\n",
       "TOML parse error at line 1, column 5\n  |\n1 | t = [1, 'c', '/', "
       "'l']\n  |     ^^^^^^^^^^^^^^^^^^\n"
       "invalid length 4, expected struct EditableTask with 5 elements\n"},
      {"t = [1, 2, '/', 'l', 0]\n",
       "TOML parse error at line 1, column 9\n  |\n1 | t = [1, 2, '/', 'l', "
       "0]\n  |         ^\n"
       "invalid type: integer `2`, expected a string\n"},
      {"[1]\nid = 1\n[1]\n",
       "TOML parse error at line 3, column 2\n  |\n3 | "
       "[1]\n  |  ^\nduplicate key `1`\n"},
      {"[1]\nskipped = 1361129467683753853853498429727072845824\n",
       "TOML parse error at line 2, column 11\n  |\n2 | skipped = "
       "1361129467683753853853498429727072845824\n"
       "  |           ^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^\ninteger number "
       "overflowed\n"},
  };
  for (const auto& [document, rendered] : cases) {
    const auto result = read_edited_tasks_toml(document);
    ASSERT_FALSE(result.has_value()) << document;
    EXPECT_EQ(result.error().message(),
              "Some error occurred. \nFailed to deserialize tasks to toml:\n" + rendered)
        << document;
  }
}

}  // namespace
}  // namespace kelvo
