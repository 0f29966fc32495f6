#include "kelvo/src/client/commands/edit/tasks_toml.hpp"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <map>
#include <optional>

#include "platform/os/path_text.hpp"
#include "platform/toml/reader.hpp"
#include "platform/toml/writer.hpp"

namespace kelvo {
namespace {

using kelvo_lib::EditableTask;
using platform::toml::Int128;
using platform::toml::ParseError;
using platform::toml::Value;

template <typename T>
using Mapped = platform::Expected<T, ParseError>;

constexpr std::string_view kStructName = "struct EditableTask";

// How a found value is named in "invalid type" texts.
std::string describe(const Value& value) {
  return std::visit(
      [](const auto& data) -> std::string {
        using T = std::decay_t<decltype(data)>;
        if constexpr (std::is_same_v<T, Int128>) {
          return fmt::format("integer `{}`", data);
        } else if constexpr (std::is_same_v<T, double>) {
          std::string number = fmt::format("{}", data);
          if (number.find_first_not_of("-0123456789") == std::string::npos)
            number += ".0";
          return fmt::format("floating point `{}`", number);
        } else if constexpr (std::is_same_v<T, bool>) {
          return fmt::format("boolean `{}`", data);
        } else if constexpr (std::is_same_v<T, std::string>) {
          return fmt::format("string \"{}\"", data);
        } else if constexpr (std::is_same_v<T, platform::toml::Array>) {
          return "sequence";
        } else {
          return "map";
        }
      },
      value.data);
}

ParseError invalid_type(const Value& value, std::string_view expected) {
  return ParseError{fmt::format("invalid type: {}, expected {}", describe(value), expected),
                    value.span};
}

template <typename T>
Mapped<T> to_integer(const Value& value, std::string_view type_name) {
  const auto* number = std::get_if<Int128>(&value.data);
  if (number == nullptr)
    return platform::Unexpected{invalid_type(value, type_name)};
  if (*number < std::numeric_limits<T>::min() || *number > std::numeric_limits<T>::max()) {
    return platform::Unexpected{ParseError{
        fmt::format("invalid value: {}, expected {}", describe(value), type_name), value.span}};
  }
  return static_cast<T>(*number);
}

Mapped<std::string> to_text(const Value& value, std::string_view expected) {
  const auto* text = std::get_if<std::string>(&value.data);
  if (text == nullptr)
    return platform::Unexpected{invalid_type(value, expected)};
  return *text;
}

// Converts one field into the task; false for a key that is not a field.
Mapped<bool> set_field(EditableTask& task, std::string_view key, const Value& value) {
  if (key == "id") {
    auto id = to_integer<std::uint64_t>(value, "u64");
    if (!id)
      return platform::Unexpected{id.error()};
    task.id = *id;
  } else if (key == "command") {
    auto command = to_text(value, "a string");
    if (!command)
      return platform::Unexpected{command.error()};
    task.original_command = std::move(*command);
  } else if (key == "path") {
    auto path = to_text(value, "path string");
    if (!path)
      return platform::Unexpected{path.error()};
    task.path = platform::os::path_from_text(*path);
  } else if (key == "label") {
    auto label = to_text(value, "a string");
    if (!label)
      return platform::Unexpected{label.error()};
    task.label = std::move(*label);
  } else if (key == "priority") {
    auto priority = to_integer<std::int32_t>(value, "i32");
    if (!priority)
      return platform::Unexpected{priority.error()};
    task.priority = *priority;
  } else {
    return false;
  }
  return true;
}

constexpr std::string_view kRequiredFields[] = {"id", "command", "path", "priority"};

Mapped<EditableTask> from_table(const platform::toml::Table& table, platform::toml::Span span) {
  // Fields are converted in document order, so the first fault met is the one
  // reported.
  std::vector<std::pair<std::size_t, const std::string*>> keys;
  for (const auto& [key, key_span] : table.key_spans)
    keys.emplace_back(key_span.begin, &key);
  std::sort(keys.begin(), keys.end());

  EditableTask task;
  std::vector<std::string_view> seen;
  for (const auto& [offset, key] : keys) {
    const auto known = set_field(task, *key, table.entries.at(*key));
    if (!known)
      return platform::Unexpected{known.error()};
    if (*known)
      seen.push_back(*key);
  }
  for (const std::string_view field : kRequiredFields) {
    if (std::find(seen.begin(), seen.end(), field) == seen.end()) {
      return platform::Unexpected{ParseError{fmt::format("missing field `{}`", field), span}};
    }
  }
  return task;
}

// The elements stand for id, command, path, label and priority; further
// elements are ignored.
Mapped<EditableTask> from_array(const platform::toml::Array& array, platform::toml::Span span) {
  constexpr std::string_view kFields[] = {"id", "command", "path", "label", "priority"};
  EditableTask task;
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    if (i >= array.items.size()) {
      return platform::Unexpected{
          ParseError{fmt::format("invalid length {}, expected {} with 5 elements",
                                 array.items.size(), kStructName),
                     span}};
    }
    const auto set = set_field(task, kFields[i], array.items[i]);
    if (!set)
      return platform::Unexpected{set.error()};
  }
  return task;
}

Mapped<EditableTask> from_value(const Value& value) {
  if (const auto* table = std::get_if<platform::toml::Table>(&value.data)) {
    return from_table(*table, value.span);
  }
  if (const auto* array = std::get_if<platform::toml::Array>(&value.data)) {
    return from_array(*array, value.span);
  }
  // A date-time reads as a map without any of the fields.
  if (std::holds_alternative<platform::toml::DateTime>(value.data)) {
    return from_table(platform::toml::Table{}, value.span);
  }
  return platform::Unexpected{invalid_type(value, kStructName)};
}

kelvo_lib::LibraryError read_failure(std::string_view document, const ParseError& error) {
  return kelvo_lib::LibraryError::Generic{fmt::format(
      "\nFailed to deserialize tasks to toml:\n{}", platform::toml::render_error(document, error))};
}

}  // namespace

kelvo_lib::Result<std::string> write_tasks_toml(const std::vector<EditableTask>& tasks) {
  std::map<std::string, platform::toml::TableLines> tables;
  for (const EditableTask& task : tasks) {
    const std::optional<std::string> path = platform::os::path_to_unicode(task.path);
    if (!path) {
      return platform::Unexpected{kelvo_lib::LibraryError::Generic{
          "\nFailed to serialize tasks to toml:\npath contains invalid UTF-8 "
          "characters"}};
    }
    platform::toml::TableLines lines = {
        {"id", Int128{task.id}}, {"command", task.original_command}, {"path", *path}};
    if (task.label)
      lines.emplace_back("label", *task.label);
    lines.emplace_back("priority", Int128{task.priority});
    tables[std::to_string(task.id)] = std::move(lines);
  }
  return platform::toml::write_tables(tables);
}

kelvo_lib::Result<std::vector<EditableTask>> read_edited_tasks_toml(std::string_view document) {
  const auto root = platform::toml::read_document(document);
  if (!root)
    return platform::Unexpected{read_failure(document, root.error())};
  // The document's entries are already ordered by key text.
  std::vector<EditableTask> tasks;
  for (const auto& [key, value] : root->entries) {
    auto task = from_value(value);
    if (!task)
      return platform::Unexpected{read_failure(document, task.error())};
    tasks.push_back(std::move(*task));
  }
  return tasks;
}

}  // namespace kelvo
