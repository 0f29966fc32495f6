#include "kelvo/src/client/commands/confirm.hpp"

#include <fmt/format.h>
#include <optional>
#include <string>

#include "platform/os/io_error.hpp"
#include "platform/os/os_error.hpp"
#include "platform/os/read_line.hpp"
#include "platform/os/standard_error.hpp"
#include "platform/text/utf8.hpp"

namespace kelvo {
namespace {

using platform::IoError;

std::string id_list(const std::vector<std::uint64_t>& ids) {
  std::string list;
  for (const std::uint64_t id : ids) {
    if (!list.empty())
      list += ", ";
    list += fmt::format("task{}", id);
  }
  return list;
}

// One line with its line end, or none at the end of input.
Reported<std::optional<std::string>> read_answer(std::FILE* in) {
  auto line = platform::os::read_line(in);
  if (!line)
    return platform::Unexpected{Report(line.error().message())};
  if (*line && !platform::utf8::is_valid(**line)) {
    return platform::Unexpected{Report("stream did not contain valid UTF-8")};
  }
  return std::move(*line);
}

std::string_view without_line_end(std::string_view line) {
  if (line.ends_with('\n'))
    line.remove_suffix(1);
  if (line.ends_with('\r'))
    line.remove_suffix(1);
  return line;
}

}  // namespace

Reported<Answer> ask_confirmation(std::string_view action, const std::vector<std::uint64_t>& ids,
                                  std::FILE* in, std::FILE* out, const Tell& tell) {
  tell(fmt::format("You are trying to {}: {}\n", action, id_list(ids)));
  while (true) {
    platform::clear_c_library_error();
    // A prompt that cannot be written shows at the flush, which reports it.
    std::fputs("Do you want to continue [Y/n]: ", out);
    if (std::fflush(out) != 0)
      return platform::Unexpected{Report(platform::c_library_error().message())};

    auto line = read_answer(in);
    if (!line)
      return platform::Unexpected{std::move(line).error()};
    // The end of input is never consent.
    const bool refused = !line->has_value();
    const std::string_view answer = refused ? "n" : without_line_end(**line);
    if (answer.empty() || answer.front() == 'y' || answer.front() == 'Y')
      return Answer::Confirmed;
    if (answer.front() == 'n' || answer.front() == 'N') {
      tell("Aborted!\n");
      return Answer::Refused;
    }
  }
}

CommandResult confirm(std::string_view action, const std::vector<std::uint64_t>& ids) {
  const auto answer =
      ask_confirmation(action, ids, stdin, stdout, platform::os::print_standard_error);
  if (!answer)
    return platform::Unexpected{answer.error()};
  if (*answer == Answer::Refused)
    return ExitCode{1};
  return {};
}

}  // namespace kelvo
