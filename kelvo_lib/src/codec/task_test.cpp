#include "kelvo_lib/src/codec/task.hpp"

#include <fmt/format.h>
#include <map>

#include "kelvo_lib/src/cbor/cbor_test_support.hpp"
#include "platform/time/scoped_time_zone_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

using cbor::testing::array;
using cbor::testing::map;
using cbor::testing::text;
using cbor::testing::uint;

using Fields = std::vector<std::pair<std::string, std::string>>;

// A complete task, key by key, in hex.
Fields task_fields() {
  return {
      {"id", uint(1)},
      {"created_at", text("2024-05-01T10:00:00Z")},
      {"original_command", text("ls")},
      {"command", text("ls -l")},
      {"path", text("/tmp")},
      {"envs", map(1) + text("A") + text("b")},
      {"group", text("default")},
      {"dependencies", array(0)},
      {"priority", uint(0)},
      {"label", text("x")},
      {"status", map(1) + text("Stashed") + map(0)},
  };
}

std::string task_hex(const Fields& fields) {
  std::string hex = map(fields.size());
  for (const auto& [key, value] : fields)
    hex += text(key) + value;
  return hex;
}

Fields with(std::string key, std::string value) {
  Fields fields = task_fields();
  for (auto& field : fields) {
    if (field.first == key) {
      field.second = value;
      return fields;
    }
  }
  fields.emplace_back(std::move(key), std::move(value));
  return fields;
}

Fields without(std::initializer_list<std::string_view> keys) {
  Fields fields = task_fields();
  std::erase_if(fields, [&](const auto& field) {
    return std::find(keys.begin(), keys.end(), field.first) != keys.end();
  });
  return fields;
}

// The fields a case may change, or the error.
std::string read(const std::string& hex) {
  const platform::time::ScopedTimeZone utc("UTC0");
  const auto message = cbor::testing::from_hex(hex);
  cbor::Reader reader(message);
  const auto task = deserialize_task(reader);
  if (!task)
    return task.error().text();
  const std::map<std::string, std::string> envs(task->envs.begin(), task->envs.end());
  return fmt::format("{} {} {} {} {} {}", task->id, platform::debug::to_debug(task->command),
                     platform::debug::to_debug(envs), platform::debug::to_debug(task->dependencies),
                     task->priority, platform::debug::to_debug(task->label));
}

constexpr const char* kBase = "1 \"ls -l\" {\"A\": \"b\"} [] 0 Some(\"x\")";

TEST(CodecTask, FieldsAndTheirRules) {
  Fields reordered = task_fields();
  std::reverse(reordered.begin(), reordered.end());
  const struct {
    std::string hex;
    std::string expected;
  } cases[] = {
      {task_hex(task_fields()), kBase},
      {task_hex(reordered), kBase},
      {task_hex(with("extra", "05")), kBase},
      {task_hex(with("extra", map(1) + "01" + array(1) + "02")), kBase},
      {task_hex(with("extra", "c1" + array(2) + "01 02")), kBase},
      {"bf" + task_hex(task_fields()).substr(2) + "ff", kBase},
      {task_hex(without({"label"})), "1 \"ls -l\" {\"A\": \"b\"} [] 0 None"},
      {task_hex(with("label", "f6")), "1 \"ls -l\" {\"A\": \"b\"} [] 0 None"},
      {task_hex(with("label", "f7")), "1 \"ls -l\" {\"A\": \"b\"} [] 0 None"},
      {task_hex(with("label", "05")),
       "Semantic(None, \"invalid type: integer `5`, expected string\")"},
      {task_hex(with("envs", map(2) + text("PATH") + text("a") + text("PATH") + text("b"))),
       "1 \"ls -l\" {\"PATH\": \"b\"} [] 0 Some(\"x\")"},
      {task_hex(with("envs", array(0))),
       "Semantic(None, \"invalid type: sequence, expected map\")"},
      {task_hex(with("envs", map(1) + text("A") + "01")),
       "Semantic(None, \"invalid type: integer `1`, expected string\")"},
      {task_hex(with("dependencies", "42 0102")),
       "1 \"ls -l\" {\"A\": \"b\"} [1, 2] 0 Some(\"x\")"},
      {task_hex(with("dependencies", "40")), kBase},
      {task_hex(with("dependencies", array(2) + "03 04")),
       "1 \"ls -l\" {\"A\": \"b\"} [3, 4] 0 Some(\"x\")"},
      {task_hex(with("dependencies", text("1"))),
       "Semantic(None, \"invalid type: string, expected array\")"},
      {task_hex(with("command", "7f 62 6c73 63 202d6c ff")), kBase},
      {task_hex(with("created_at", "7f" + text("2024-05-01T10:00:00Z") + "ff")),
       "Semantic(None, \"invalid type: string, expected str\")"},
      {task_hex(with("priority", "1a 7fffffff")),
       "1 \"ls -l\" {\"A\": \"b\"} [] 2147483647 Some(\"x\")"},
      {task_hex(with("priority", "3a 7fffffff")),
       "1 \"ls -l\" {\"A\": \"b\"} [] -2147483648 Some(\"x\")"},
      {task_hex(with("priority", "1a 80000000")),
       "Semantic(None, \"invalid value: integer `2147483648`, expected i32\")"},
      {task_hex(with("priority", "1b 8000000000000000")), "Semantic(None, \"integer too large\")"},
      {task_hex(with("id", "20")), "Semantic(None, \"unexpected negative integer\")"},
      {task_hex(with("id", "1b ffffffffffffffff")),
       "18446744073709551615 \"ls -l\" {\"A\": \"b\"} [] 0 Some(\"x\")"},
      {map(2) + text("id") + "01" + text("id") + "01", "Semantic(None, \"duplicate field `id`\")"},
      {task_hex(without({"created_at", "status"})),
       "Semantic(None, \"missing field `created_at`\")"},
      {task_hex(without({"priority"})), "Semantic(None, \"missing field `priority`\")"},
      {array(11) + "01", "Semantic(None, \"invalid type: sequence, expected map\")"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(read(c.hex), c.expected) << c.hex;
}

// Texts that the message does not hold whole, in chunks or behind a tag, are gathered apart.
TEST(CodecTask, EnvsTakeTextsInAnyForm) {
  const std::string chunked_path = "7f" + text("PA") + text("TH") + "ff";
  const struct {
    std::string envs;
    std::string expected;
  } cases[] = {
      {"bf" + chunked_path + "7f" + text("/usr") + text("/bin") + "ff" + "c0" + text("A") +
           text("b") + "ff",
       "{\"A\": \"b\", \"PATH\": \"/usr/bin\"}"},
      {map(3) + chunked_path + "7f ff" + text("A") + "7f" + text("b") + "ff" + text("PATH") +
           text("/bin"),
       "{\"A\": \"b\", \"PATH\": \"/bin\"}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read(task_hex(with("envs", c.envs))),
              "1 \"ls -l\" " + c.expected + " [] 0 Some(\"x\")")
        << c.envs;
  }
}

TEST(CodecTask, EveryFieldIsStored) {
  const platform::time::ScopedTimeZone utc("UTC0");
  const auto message = cbor::testing::from_hex(task_hex(task_fields()));
  cbor::Reader reader(message);
  const auto task = deserialize_task(reader);
  ASSERT_TRUE(task);
  EXPECT_EQ(platform::debug::to_debug(task->created_at), "2024-05-01T10:00:00+00:00");
  EXPECT_EQ(task->original_command, "ls");
  EXPECT_EQ(task->path, "/tmp");
  EXPECT_EQ(task->group, "default");
  EXPECT_EQ(task->status, TaskStatus{TaskStatus::Stashed{}});
  EXPECT_EQ(reader.budget(), cbor::kNestingBudget);
}

}  // namespace
}  // namespace kelvo_lib
