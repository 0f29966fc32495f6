#include "client/commands/log/json.hpp"

#include <fmt/format.h>
#include <string_view>

#include "json/task_json.hpp"
#include "log/last_lines.hpp"
#include "log/task_log.hpp"
#include "platform/os/standard_output.hpp"
#include "platform/os/utf8.hpp"
#include "platform/snappy/frame_decoder.hpp"
#include "settings/paths.hpp"

namespace kelvo {
namespace {

constexpr std::string_view kInvalidUtf8 = "stream did not contain valid UTF-8";

}  // namespace

std::string local_output_text(std::uint64_t task_id, const kelvo_lib::Settings& settings,
                              std::optional<std::uint64_t> lines) {
  auto file = kelvo_lib::open_task_log(task_id, kelvo_lib::kelvo_directory_path(settings.shared));
  if (!file) {
    return fmt::format("(Kelvo error) Failed to get log file handle: {}", file.error().message());
  }
  if (lines) {
    auto last = kelvo_lib::read_last_lines(*file, *lines);
    if (!last) {
      return fmt::format("(Kelvo error) Failed to read local log output file: {}",
                         last.error().message());
    }
    return std::move(*last);
  }
  auto whole = file->read_to_end();
  if (!whole) {
    return fmt::format("(Kelvo error) Failed to read local log output file: {}",
                       whole.error().message());
  }
  if (!platform::utf8::is_valid(*whole)) {
    return fmt::format("(Kelvo error) Failed to read local log output file: {}", kInvalidUtf8);
  }
  return std::move(*whole);
}

std::string remote_output_text(const std::optional<std::vector<std::uint8_t>>& output) {
  if (!output)
    return {};
  auto decoded = platform::snappy::decode_frames(
      std::string_view(reinterpret_cast<const char*>(output->data()), output->size()));
  if (!decoded) {
    return fmt::format("(Kelvo error) Failed to decompress remote log output: {}",
                       decoded.error().message());
  }
  if (!platform::utf8::is_valid(*decoded)) {
    return fmt::format("(Kelvo error) Failed to decompress remote log output: {}", kInvalidUtf8);
  }
  return std::move(*decoded);
}

CommandResult write_logs_as_json(std::map<std::uint64_t, kelvo_lib::TaskLogResponse> logs,
                                 const kelvo_lib::Settings& settings,
                                 std::optional<std::uint64_t> lines) {
  kelvo_lib::Json document = kelvo_lib::Json::object();
  for (auto& [id, entry] : logs) {
    std::string output = settings.client.read_local_logs ? local_output_text(id, settings, lines)
                                                         : remote_output_text(entry.output);
    entry.task.envs.clear();
    auto task = kelvo_lib::task_json(entry.task);
    if (!task) {
      return platform::Unexpected{
          Report(fmt::format("Failed to write task {} as JSON: {}", id, task.error().message))};
    }
    document[std::to_string(id)] = {{"task", std::move(*task)}, {"output", std::move(output)}};
  }
  platform::os::print_standard_output(kelvo_lib::compact_json(document) + "\n");
  return {};
}

}  // namespace kelvo
