// The readers of a log's last lines, in small blocks, grains and chunks, against a direct reading
// of the line rules: split the whole log into lines, take the last ones. Reads fail where the
// input says: bytes that cannot be read, bounded within their piece of the grain, replace the
// lines that hold them; a read that fails once loses nothing; bytes that become unreadable only
// after the search for the lines' start move no line.
//
// Input: the number of lines sought, the block size of read_last_lines, the chunk size of
// seek_to_last_lines, the grain (one of the block's divisors), the failures (a set of flags), a
// read's number, the count of unreadable bytes (a byte each), their offsets (two bytes each), then
// the log.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "kelvo_lib/src/log/last_lines.hpp"
#include "kelvo_lib/src/log/log_in_memory_test_support.hpp"
#include "kelvo_lib/src/log/tail_search.hpp"
#include "platform/text/utf8.hpp"

namespace {

constexpr std::string_view kUnreadable = "Kelvo: Failed to read line.";

// The failures, as flags.
constexpr std::uint8_t kUnreadableBytes = 1;
// The read whose number the input gives fails.
constexpr std::uint8_t kFailingRead = 2;
// The unreadable bytes become so only from the read whose number the input gives.
constexpr std::uint8_t kUnreadableLater = 4;

struct Input {
  std::uint64_t lines = 0;
  std::size_t block = 1;
  std::size_t chunk = 1;
  std::size_t grain = 1;
  std::uint8_t failures = 0;
  std::size_t read_number = 1;
  std::vector<std::uint64_t> unreadable;
  std::string log;
};

bool parse(const std::uint8_t* data, std::size_t size, Input& input) {
  if (size < 7)
    return false;
  input.lines = data[0] % 16;
  input.block = 1 + data[1] % 16;
  input.chunk = 1 + data[2] % 16;
  std::vector<std::size_t> divisors;
  for (std::size_t divisor = 1; divisor <= input.block; ++divisor) {
    if (input.block % divisor == 0)
      divisors.push_back(divisor);
  }
  input.grain = divisors[data[3] % divisors.size()];
  input.failures = data[4] % 8;
  input.read_number = 1 + data[5];
  const std::size_t count = data[6] % 4;
  const std::size_t header = 7 + 2 * count;
  if (size < header)
    return false;
  input.log.assign(reinterpret_cast<const char*>(data) + header, size - header);
  if (!input.log.empty() && (input.failures & kUnreadableBytes) != 0) {
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t at = 7 + 2 * i;
      input.unreadable.push_back((data[at] | data[at + 1] << 8) % input.log.size());
    }
  }
  return true;
}

// Which bytes the readers are to take as unreadable: in each piece of the grain, from the first
// unreadable byte to the last.
std::vector<bool> unreadable_mask(const Input& input) {
  std::vector<bool> mask(input.log.size());
  for (std::uint64_t piece = 0; piece < input.log.size(); piece += input.grain) {
    std::uint64_t first = input.log.size();
    std::uint64_t last = 0;
    for (std::uint64_t offset : input.unreadable) {
      if (offset >= piece && offset < piece + input.grain) {
        first = std::min(first, offset);
        last = std::max(last, offset);
      }
    }
    for (std::uint64_t offset = first; offset <= last; ++offset)
      mask[offset] = true;
  }
  return mask;
}

// Each line of the log as it is to be handed over: a newline that cannot be read ends none.
std::vector<std::string> lines_of(const std::string& log, const std::vector<bool>& mask) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  bool unreadable = false;
  for (std::size_t at = 0; at < log.size(); ++at) {
    unreadable = unreadable || mask[at];
    const bool last = at + 1 == log.size();
    if ((log[at] != '\n' || mask[at]) && !last)
      continue;
    std::string_view line(log.data() + start, at + 1 - start);
    if (line.ends_with('\n') && !mask[at]) {
      line.remove_suffix(1);
      if (line.ends_with('\r'))
        line.remove_suffix(1);
    }
    lines.emplace_back(unreadable || !platform::utf8::is_valid(line) ? kUnreadable : line);
    start = at + 1;
    unreadable = false;
  }
  return lines;
}

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t newline = text.find('\n'); newline != std::string_view::npos;
       newline = text.find('\n')) {
    lines.push_back(text.substr(0, newline));
    text.remove_prefix(newline + 1);
  }
  lines.push_back(text);
  return lines;
}

std::string joined_last(const std::vector<std::string>& lines, std::uint64_t count) {
  std::string text;
  const std::size_t first = lines.size() - std::min<std::uint64_t>(count, lines.size());
  for (std::size_t i = first; i < lines.size(); ++i) {
    if (i > first)
      text += '\n';
    text += lines[i];
  }
  return text;
}

// Where each of the log's lines starts and ends, its newline included.
std::vector<kelvo_lib::ByteRange> line_bytes(std::string_view log) {
  std::vector<kelvo_lib::ByteRange> lines;
  for (std::size_t begin = 0; begin < log.size();) {
    const std::size_t newline = log.find('\n', begin);
    const std::size_t end = newline == std::string_view::npos ? log.size() : newline + 1;
    lines.push_back({begin, end});
    begin = end;
  }
  return lines;
}

// Which of the log's lines may come back replaced where bytes from `tail_start` on become
// unreadable only after the search: in each block, those from the line that holds the first such
// byte to the line that holds the last, since the search's count of the block's newlines may not
// tell which of them hides which, and the line after, should the last be a newline.
std::vector<bool> may_be_replaced(const Input& input,
                                  const std::vector<kelvo_lib::ByteRange>& lines,
                                  std::uint64_t tail_start) {
  std::vector<bool> replaceable(lines.size());
  const std::vector<bool> mask = unreadable_mask(input);
  for (std::uint64_t block = 0; block < input.log.size(); block += input.block) {
    std::uint64_t first = input.log.size();
    std::uint64_t last = 0;
    for (std::uint64_t at = std::max(block, tail_start);
         at < std::min<std::uint64_t>(block + input.block, input.log.size()); ++at) {
      if (mask[at]) {
        first = std::min(first, at);
        last = at;
      }
    }
    if (first > last)
      continue;
    for (std::size_t line = 0; line < lines.size(); ++line) {
      replaceable[line] = replaceable[line] ||
                          (lines[line].begin <= last && first < lines[line].end) ||
                          (input.log[last] == '\n' && lines[line].begin == last + 1);
    }
  }
  return replaceable;
}

bool is_cut_from(std::string_view line, std::string_view whole) {
  return line.ends_with(kUnreadable) &&
         whole.starts_with(line.substr(0, line.size() - kUnreadable.size()));
}

// Bytes that become unreadable only after the search: as many lines as sought, each the log's line
// in its place counted from the end or, where it may be, the replacement or the start of that line
// that the replacement cut.
bool in_place(std::string_view text, const std::vector<std::string>& log_lines,
              const std::vector<bool>& replaceable, std::uint64_t count) {
  const std::size_t expected = std::min<std::uint64_t>(count, log_lines.size());
  if (expected == 0)
    return text.empty();
  const auto lines = split_lines(text);
  if (lines.size() != expected)
    return false;
  const std::size_t first = log_lines.size() - expected;
  for (std::size_t i = 0; i < expected; ++i) {
    const std::string& whole = log_lines[first + i];
    if (lines[i] != whole &&
        !(replaceable[first + i] && (lines[i] == kUnreadable || is_cut_from(lines[i], whole))))
      return false;
  }
  return true;
}

// Where failures meet a read that fails once or bytes that become unreadable while they are read,
// what the readers make of the unreadable bytes is not fixed: they hand over no more lines than
// sought, and each line is the replacement, one of the log's lines as it is without failures, or
// the start of such a line that a line longer than a block handed over before the replacement
// ended it; the lines of the log that they come from are in order.
bool plausible(std::string_view text, const std::vector<std::string>& log_lines,
               std::uint64_t count) {
  if (text.empty())
    return true;
  const auto lines = split_lines(text);
  if (lines.size() > count)
    return false;
  std::size_t next = 0;
  for (std::string_view line : lines) {
    if (line == kUnreadable)
      continue;
    const bool cut = line.ends_with(kUnreadable);
    while (next < log_lines.size() &&
           !(cut ? is_cut_from(line, log_lines[next]) : log_lines[next] == line))
      ++next;
    if (next++ == log_lines.size())
      return false;
  }
  return true;
}

kelvo_lib::LogInMemory failing_log(const Input& input) {
  kelvo_lib::LogInMemory log(input.log);
  const std::size_t from = (input.failures & kUnreadableLater) != 0 ? input.read_number : 1;
  for (std::uint64_t offset : input.unreadable)
    log.fail_reads_of(offset, from);
  if ((input.failures & kFailingRead) != 0)
    log.fail_read(input.read_number);
  return log;
}

// Where the lines after the (count + 1)-th newline from the end start, or 0 when there is none.
std::size_t expected_start(std::string_view log, std::uint64_t count) {
  std::uint64_t newlines = 0;
  for (std::size_t at = log.size(); at > 0; --at) {
    if (log[at - 1] == '\n' && newlines++ == count)
      return at;
  }
  return 0;
}

// How many reads the search for the lines' start takes where none fails.
std::size_t reads_of_search(const Input& input) {
  if (input.lines == 0 || input.log.empty())
    return 0;
  kelvo_lib::LogInMemory log(input.log);
  kelvo_lib::find_tail(log, input.log.size(), input.lines, input.block, input.grain);
  return log.reads();
}

// Whether `text` is what read_last_lines may hand over for the input's failures.
bool lines_as_expected(const Input& input, std::string_view text) {
  const bool failing_read = (input.failures & kFailingRead) != 0;
  const bool later = (input.failures & kUnreadableLater) != 0;
  if (input.unreadable.empty() || (!failing_read && !later))
    return text == joined_last(lines_of(input.log, unreadable_mask(input)), input.lines);
  const auto log_lines = lines_of(input.log, std::vector<bool>(input.log.size()));
  if (!failing_read && input.read_number > reads_of_search(input)) {
    return in_place(
        text, log_lines,
        may_be_replaced(input, line_bytes(input.log), expected_start(input.log, input.lines)),
        input.lines);
  }
  return plausible(text, log_lines, input.lines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input;
  if (!parse(data, size, input))
    return 0;
  const bool failing_read = (input.failures & kFailingRead) != 0;

  auto lines_log = failing_log(input);
  std::string text;
  auto read = kelvo_lib::read_last_lines(
      lines_log, input.lines, [&](std::string_view piece) { text += piece; }, input.block,
      input.grain);
  if (!read || !lines_as_expected(input, text))
    std::abort();

  // Positioning reports a failed read; otherwise it is where the newlines say.
  auto seek_log = failing_log(input);
  auto reached_start = kelvo_lib::seek_to_last_lines(seek_log, input.lines, input.chunk);
  const std::size_t start = expected_start(input.log, input.lines);
  if (reached_start && (*reached_start != (start == 0) || seek_log.position() != start))
    std::abort();
  if (!reached_start && input.unreadable.empty() && !failing_read)
    std::abort();
  return 0;
}
