#include "kelvo/src/client/commands/edit/field_files.hpp"

#include <fmt/format.h>
#include <string>
#include <string_view>

#include "kelvo/src/client/commands/edit/priority_text.hpp"
#include "kelvo/src/client/commands/edit/unicode_trim.hpp"
#include "kelvo_lib/src/error/library_error.hpp"
#include "platform/os/directory.hpp"
#include "platform/os/file.hpp"
#include "platform/os/path_text.hpp"
#include "platform/text/utf8.hpp"

namespace kelvo {
namespace {

using platform::log::Report;
using Outcome = platform::Expected<void, Report>;

platform::Unexpected<Report> io_failure(const std::filesystem::path& path, std::string context,
                                        platform::IoError error) {
  return platform::Unexpected{Report(kelvo_lib::LibraryError{
      kelvo_lib::LibraryError::IoPath{path, std::move(context), std::move(error)}})};
}

// Creates (or truncates) the file and writes the text, failing with the
// matching context.
Outcome write_field(const std::filesystem::path& path, std::string_view text,
                    std::string create_context, std::string write_context) {
  auto file = platform::os::File::create(path);
  if (!file)
    return io_failure(path, std::move(create_context), std::move(file).error());
  if (auto written = file->write_all(text); !written)
    return io_failure(path, std::move(write_context), std::move(written).error());
  return {};
}

// The whole file as UTF-8 text.
platform::Expected<std::string, Report> read_field(const std::filesystem::path& path,
                                                   std::string context) {
  auto file = platform::os::File::open_read_only(path);
  if (!file)
    return io_failure(path, std::move(context), std::move(file).error());
  auto text = file->read_to_end();
  if (!text)
    return io_failure(path, std::move(context), std::move(text).error());
  if (!platform::utf8::is_valid(*text)) {
    return io_failure(path, std::move(context),
                      platform::IoError::custom(platform::IoErrorKind::InvalidData,
                                                "stream did not contain valid UTF-8"));
  }
  return std::move(*text);
}

std::filesystem::path task_directory(const kelvo_lib::EditableTask& task,
                                     const std::filesystem::path& base) {
  return base / std::to_string(task.id);
}

}  // namespace

Outcome write_editable_fields(const kelvo_lib::EditableTask& task,
                              const std::filesystem::path& base) {
  const std::filesystem::path directory = task_directory(task, base);
  if (auto created = platform::os::create_directory(directory); !created) {
    return io_failure(directory, "creating task dir", std::move(created).error());
  }
  const std::string path = platform::os::path_to_lossy_text(task.path);
  const std::string label = task.label.value_or("");
  const struct {
    const char* name;
    std::string_view text;
    const char* create_context;
    const char* write_context;
  } fields[] = {
      {"command", task.original_command, "creating command file", "writing command file"},
      {"path", path, "creating temporary path file", "writing path file"},
      {"label", label, "creating temporary label file", "writing label file"},
  };
  for (const auto& field : fields) {
    if (auto written = write_field(directory / field.name, field.text, field.create_context,
                                   field.write_context);
        !written) {
      return written;
    }
  }
  return write_field(directory / "priority", std::to_string(task.priority),
                     "creating priority file", "writing priority file");
}

Outcome read_back_edited_fields(kelvo_lib::EditableTask& task, const std::filesystem::path& base) {
  const std::filesystem::path directory = task_directory(task, base);

  auto command = read_field(directory / "command", "reading command file");
  if (!command)
    return platform::Unexpected{std::move(command).error()};
  const std::string_view trimmed_command = trim_unicode_white_space(*command);
  if (trimmed_command.empty())
    return platform::Unexpected{
        Report(fmt::format("Found empty command after edit for task {}", task.id))};
  task.original_command = std::string(trimmed_command);

  auto path_text = read_field(directory / "path", "reading path file");
  if (!path_text)
    return platform::Unexpected{std::move(path_text).error()};
  const std::string_view trimmed_path = trim_unicode_white_space(*path_text);
  const std::filesystem::path path = platform::os::path_from_text(trimmed_path);
  if (path.empty())
    return platform::Unexpected{
        Report(fmt::format("Found empty path after edit for task {}", task.id))};
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) {
    return platform::Unexpected{Report(
        fmt::format("Found non-existing path '{}' after edit for task {}", trimmed_path, task.id))};
  }
  task.path = path;

  auto label = read_field(directory / "label", "reading label file");
  if (!label)
    return platform::Unexpected{std::move(label).error()};
  const std::string_view trimmed_label = trim_unicode_white_space(*label);
  task.label = trimmed_label.empty() ? std::nullopt : std::optional<std::string>(trimmed_label);

  auto priority_text = read_field(directory / "priority", "reading priority file");
  if (!priority_text)
    return platform::Unexpected{std::move(priority_text).error()};
  const auto priority = parse_priority_text(trim_unicode_white_space(*priority_text));
  if (!priority) {
    return platform::Unexpected{
        Report(priority.error())
            .wrap(fmt::format("Failed to parse priority string '{}' into an "
                              "integer for task {}",
                              *priority_text, task.id))};
  }
  task.priority = *priority;
  return {};
}

}  // namespace kelvo
