#include "kelvo/src/client/commands/edit/session.hpp"

#include <string>
#include <string_view>

#include "kelvo/src/client/commands/edit/editor.hpp"
#include "kelvo/src/client/commands/edit/field_files.hpp"
#include "kelvo/src/client/commands/edit/tasks_toml.hpp"
#include "kelvo_lib/src/error/library_error.hpp"
#include "platform/os/file.hpp"
#include "platform/os/temp_dir.hpp"
#include "platform/text/utf8.hpp"

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using kelvo_lib::EditableTask;
using kelvo_lib::LibraryError;
using EditedTasks = Reported<std::vector<EditableTask>>;

constexpr const char* kDocumentName = "tasks.toml";

LibraryError io_failure(const fs::path& path, std::string context, platform::IoError error) {
  return LibraryError::IoPath{path, std::move(context), std::move(error)};
}

// Creates or truncates the file, readable by its owner alone, and writes the text whole, closed:
// every failure has one context.
kelvo_lib::Result<void> write_document(const fs::path& path, std::string_view text) {
  constexpr const char* kContext = "creating temporary file";
  auto file = platform::os::File::create(path, platform::os::File::Access::OwnerOnly);
  if (!file)
    return platform::Unexpected{io_failure(path, kContext, std::move(file).error())};
  auto written = file->write_all(text);
  if (written)
    written = file->close();
  if (!written)
    return platform::Unexpected{io_failure(path, kContext, std::move(written).error())};
  return {};
}

kelvo_lib::Result<std::string> read_document(const fs::path& path) {
  constexpr const char* kContext = "reading temporary file";
  auto file = platform::os::File::open_read_only(path);
  if (!file)
    return platform::Unexpected{io_failure(path, kContext, std::move(file).error())};
  auto text = file->read_to_end();
  if (!text)
    return platform::Unexpected{io_failure(path, kContext, std::move(text).error())};
  if (!platform::utf8::is_valid(*text)) {
    return platform::Unexpected{
        io_failure(path, kContext,
                   platform::IoError::custom(platform::IoErrorKind::InvalidData,
                                             "stream did not contain valid UTF-8"))};
  }
  return std::move(*text);
}

EditedTasks edit_as_files(const kelvo_lib::Settings& settings, std::vector<EditableTask> tasks,
                          const fs::path& directory) {
  for (const EditableTask& task : tasks) {
    if (auto written = write_editable_fields(task, directory); !written) {
      return platform::Unexpected{std::move(written).error()};
    }
  }
  if (auto edited = run_editor(settings, directory); !edited) {
    return platform::Unexpected{std::move(edited).error()};
  }
  for (EditableTask& task : tasks) {
    if (auto read = read_back_edited_fields(task, directory); !read) {
      return platform::Unexpected{std::move(read).error()};
    }
  }
  return tasks;
}

EditedTasks edit_as_toml(const kelvo_lib::Settings& settings,
                         const std::vector<EditableTask>& tasks, const fs::path& directory) {
  const fs::path document_path = directory / kDocumentName;
  auto document = write_tasks_toml(tasks);
  if (!document)
    return report_of(document.error());
  if (auto written = write_document(document_path, *document); !written) {
    return report_of(written.error());
  }
  if (auto edited = run_editor(settings, document_path); !edited) {
    return platform::Unexpected{std::move(edited).error()};
  }
  auto edited_document = read_document(document_path);
  if (!edited_document)
    return report_of(edited_document.error());
  auto edited_tasks = read_edited_tasks_toml(*edited_document);
  if (!edited_tasks)
    return report_of(edited_tasks.error());
  return std::move(*edited_tasks);
}

}  // namespace

EditedTasks edit_tasks(const kelvo_lib::Settings& settings, std::vector<EditableTask> tasks) {
  // The guard removes the directory with everything in it on every way out.
  auto directory = platform::os::TempDir::create();
  if (!directory) {
    return platform::Unexpected{
        Report(directory.error()).wrap("Failed to create temporary directory for edtiting.")};
  }
  if (settings.client.edit_mode == kelvo_lib::EditMode::Files) {
    return edit_as_files(settings, std::move(tasks), directory->path());
  }
  return edit_as_toml(settings, tasks, directory->path());
}

}  // namespace kelvo
