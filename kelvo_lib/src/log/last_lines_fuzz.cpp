// The readers of a log's last lines, in small blocks and chunks, against a direct reading of the
// line rules: split the whole log into lines, take the last ones.
//
// Input: the number of lines sought, the block size of read_last_lines and the chunk size of
// seek_to_last_lines (a byte each), then the log.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "kelvo_lib/src/log/last_lines.hpp"
#include "kelvo_lib/src/log/log_in_memory_test_support.hpp"
#include "platform/text/utf8.hpp"

namespace {

// Each line with its newline, if it has one.
std::vector<std::string_view> lines_of(std::string_view log) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < log.size();) {
    const std::size_t newline = log.find('\n', start);
    const std::size_t end = newline == std::string_view::npos ? log.size() : newline + 1;
    lines.push_back(log.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::string expected_last_lines(std::string_view log, std::size_t count) {
  const auto lines = lines_of(log);
  const std::size_t first = lines.size() - std::min(count, lines.size());
  std::string text;
  for (std::size_t i = first; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (line.ends_with('\n')) {
      line.remove_suffix(1);
      if (line.ends_with('\r'))
        line.remove_suffix(1);
    }
    if (i > first)
      text += '\n';
    text += platform::utf8::is_valid(line) ? line : "Kelvo: Failed to read line.";
  }
  return text;
}

// Where the lines after the (count + 1)-th newline from the end start, or 0 when there is none.
std::size_t expected_start(std::string_view log, std::size_t count) {
  std::size_t newlines = 0;
  for (std::size_t at = log.size(); at > 0; --at) {
    if (log[at - 1] == '\n' && newlines++ == count)
      return at;
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3)
    return 0;
  const std::size_t count = data[0] % 16;
  const std::size_t block_size = 1 + data[1] % 16;
  const std::size_t chunk_size = 1 + data[2] % 16;
  const std::string log(reinterpret_cast<const char*>(data) + 3, size - 3);

  kelvo_lib::LogInMemory lines_log(log);
  std::string text;
  auto read = kelvo_lib::read_last_lines(
      lines_log, count, [&](std::string_view piece) { text += piece; }, block_size);
  if (!read || text != expected_last_lines(log, count))
    std::abort();

  kelvo_lib::LogInMemory seek_log(log);
  auto reached_start = kelvo_lib::seek_to_last_lines(seek_log, count, chunk_size);
  const std::size_t start = expected_start(log, count);
  const bool whole_log = start == 0;
  if (!reached_start || *reached_start != whole_log || seek_log.position() != start)
    std::abort();
  return 0;
}
