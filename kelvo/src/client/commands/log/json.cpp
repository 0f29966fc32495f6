#include "kelvo/src/client/commands/log/json.hpp"

#include <array>
#include <fmt/format.h>
#include <functional>
#include <string_view>

#include "kelvo/src/client/commands/log/copy_buffer_size.hpp"
#include "kelvo/src/client/commands/log/json_string_writer.hpp"
#include "kelvo_lib/src/json/task_json.hpp"
#include "kelvo_lib/src/log/last_lines.hpp"
#include "kelvo_lib/src/log/task_log.hpp"
#include "kelvo_lib/src/settings/paths.hpp"
#include "platform/os/file.hpp"
#include "platform/os/standard_output.hpp"
#include "platform/snappy/frame_decoder.hpp"
#include "platform/text/utf8.hpp"

namespace kelvo {
namespace {

using platform::IoError;
using platform::os::print_standard_output;

constexpr std::string_view kInvalidUtf8 = "stream did not contain valid UTF-8";
constexpr std::string_view kLocalFailure = "(Kelvo error) Failed to read local log output file: ";
constexpr std::string_view kRemoteFailure =
    "(Kelvo error) Failed to decompress remote log output: ";

using PieceSink = std::function<void(std::string_view)>;
// Goes through an output from its start, handing it over in pieces.
using PieceSource = std::function<platform::Expected<void, IoError>(const PieceSink&)>;

// Writes an output that is only shown when all of it can be read and is valid UTF-8: it is gone
// through once to check that, and once more to write it, so that it is never held whole.
// Otherwise the failure is shown in its place, after `failure`.
platform::Expected<void, IoError> write_checked(JsonStringWriter& out, const PieceSource& source,
                                                std::string_view failure) {
  platform::utf8::ForwardsCheck check;
  if (auto read = source([&](std::string_view piece) { check.append(piece); }); !read) {
    out.write(failure);
    out.write(read.error().message());
    return {};
  }
  if (!check.valid()) {
    out.write(failure);
    out.write(kInvalidUtf8);
    return {};
  }
  return source([&](std::string_view piece) { out.write(piece); });
}

// The whole log file in pieces: up to its end when first read, and later up to that same length,
// so that what a running task appends meanwhile does not slip unchecked into the output.
class LogFilePieces {
 public:
  explicit LogFilePieces(platform::os::File& file) : file_(file) {}

  platform::Expected<void, IoError> operator()(const PieceSink& sink) {
    if (auto start = file_.seek_to(0); !start)
      return start;
    std::array<char, kCopyBufferSize> buffer{};
    std::uint64_t read = 0;
    while (!length_ || read < *length_) {
      const std::uint64_t wanted = length_ ? *length_ - read : buffer.size();
      const std::span<char> room = std::span(buffer).first(
          static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), wanted)));
      auto got = file_.read_some(room);
      if (!got)
        return platform::Unexpected{std::move(got).error()};
      if (*got == 0)
        break;
      sink({buffer.data(), *got});
      read += *got;
    }
    length_ = read;
    return {};
  }

 private:
  platform::os::File& file_;
  std::optional<std::uint64_t> length_;
};

platform::Expected<void, IoError> write_local_output(JsonStringWriter& out, std::uint64_t task_id,
                                                     const kelvo_lib::Settings& settings,
                                                     std::optional<std::uint64_t> lines) {
  auto file = kelvo_lib::open_task_log(task_id, kelvo_lib::kelvo_directory_path(settings.shared));
  if (!file) {
    out.write(
        fmt::format("(Kelvo error) Failed to get log file handle: {}", file.error().message()));
    return {};
  }
  if (lines) {
    auto read = kelvo_lib::read_last_lines(*file, *lines,
                                           [&](std::string_view piece) { out.write(piece); });
    if (!read) {
      out.write(kLocalFailure);
      out.write(read.error().message());
    }
    return {};
  }
  LogFilePieces pieces(*file);
  return write_checked(out, std::ref(pieces), kLocalFailure);
}

platform::Expected<void, IoError> write_remote_output(
    JsonStringWriter& out, const std::optional<std::vector<std::uint8_t>>& output) {
  if (!output)
    return {};
  const std::string_view compressed(reinterpret_cast<const char*>(output->data()), output->size());
  const PieceSource chunks = [&](const PieceSink& sink) {
    return platform::snappy::decode_frames(compressed, [&](std::string_view decoded) {
      sink(decoded);
      return platform::Expected<void, IoError>{};
    });
  };
  return write_checked(out, chunks, kRemoteFailure);
}

}  // namespace

Reported<void> write_logs_as_json(std::map<std::uint64_t, kelvo_lib::TaskLogResponse> logs,
                                  const kelvo_lib::Settings& settings,
                                  std::optional<std::uint64_t> lines) {
  // Every task is made JSON first: one that cannot be fails the command with nothing printed.
  std::vector<std::string> tasks;
  for (auto& [id, entry] : logs) {
    entry.task.envs.clear();
    auto task = kelvo_lib::task_json(entry.task);
    if (!task) {
      return platform::Unexpected{
          Report(fmt::format("Failed to write task {} as JSON: {}", id, task.error().message))};
    }
    tasks.push_back(kelvo_lib::compact_json(*task));
  }

  // {"<id>":{"task":{...},"output":"..."},...}, each output written as it is read.
  std::optional<Report> failure;
  print_standard_output("{");
  auto task = tasks.begin();
  for (auto& [id, entry] : logs) {
    print_standard_output(fmt::format("{}\"{}\":{{\"task\":{},\"output\":\"",
                                      task == tasks.begin() ? "" : ",", id, *task));
    ++task;
    JsonStringWriter out(print_standard_output);
    auto written = settings.client.read_local_logs ? write_local_output(out, id, settings, lines)
                                                   : write_remote_output(out, entry.output);
    out.finish();
    print_standard_output("\"}");
    // Once checked, an output can only fail to be read again when the file system fails.
    if (!written && !failure) {
      failure = Report(written.error())
                    .wrap(fmt::format("Failed to read the log of task {} a second time", id));
    }
    entry.output.reset();
  }
  print_standard_output("}\n");
  if (failure)
    return platform::Unexpected{std::move(*failure)};
  return {};
}

}  // namespace kelvo
