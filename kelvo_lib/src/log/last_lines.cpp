#include "kelvo_lib/src/log/last_lines.hpp"

#include <algorithm>
#include <span>
#include <vector>

#include "platform/os/utf8.hpp"

namespace kelvo_lib {
namespace {

constexpr std::string_view kUnreadableLine = "Kelvo: Failed to read line.";

// Reads the `length` bytes before `end`; a file that shrank meanwhile is a failure too.
platform::Expected<std::span<const char>, platform::IoError> read_chunk_before(
    platform::os::File& file, std::uint64_t end, std::size_t length, std::vector<char>& buffer) {
  buffer.resize(length);
  auto got = file.read_at(end - length, buffer);
  if (!got) {
    return platform::Unexpected{std::move(got).error()};
  }
  if (*got < length) {
    return platform::Unexpected{platform::IoError::custom(platform::IoErrorKind::UnexpectedEof,
                                                          "the log file shrank while it was read")};
  }
  return std::span<const char>(buffer);
}

std::string line_text(std::string bytes) {
  if (bytes.ends_with('\n')) {
    bytes.pop_back();
    if (bytes.ends_with('\r')) {
      bytes.pop_back();
    }
  }
  return platform::utf8::is_valid(bytes) ? bytes : std::string(kUnreadableLine);
}

std::string join_oldest_first(const std::vector<std::string>& newest_first) {
  std::string text;
  for (auto it = newest_first.rbegin(); it != newest_first.rend(); ++it) {
    if (it != newest_first.rbegin()) {
      text += '\n';
    }
    text += *it;
  }
  return text;
}

}  // namespace

Result<bool> seek_to_last_lines(platform::os::File& file, std::uint64_t lines,
                                std::size_t chunk_size) {
  auto start = file.seek_to_end();
  if (!start) {
    return platform::Unexpected{
        LibraryError::Io{"seeking to start of file", std::move(start).error()}};
  }
  auto position_at = [&](std::uint64_t offset) -> Result<void> {
    if (auto moved = file.seek_to(offset); !moved) {
      return platform::Unexpected{
          LibraryError::Io{"seeking to correct position", std::move(moved).error()}};
    }
    return {};
  };
  std::vector<char> buffer;
  std::uint64_t seen = 0;
  for (std::uint64_t end = *start; end > 0;) {
    std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(chunk_size, end));
    auto chunk = read_chunk_before(file, end, length, buffer);
    if (!chunk) {
      return platform::Unexpected{
          LibraryError::Io{"reading next log chunk", std::move(chunk).error()}};
    }
    end -= length;
    for (std::size_t i = length; i-- > 0;) {
      if ((*chunk)[i] != '\n') {
        continue;
      }
      if (seen == lines) {
        if (auto moved = position_at(end + i + 1); !moved) {
          return platform::Unexpected{std::move(moved).error()};
        }
        return false;
      }
      ++seen;
    }
  }
  if (auto moved = position_at(0); !moved) {
    return platform::Unexpected{std::move(moved).error()};
  }
  return true;
}

Result<std::string> read_last_lines(platform::os::File& file, std::uint64_t lines,
                                    std::size_t chunk_size) {
  auto size = file.seek_to_end();
  if (!size) {
    return platform::Unexpected{
        LibraryError::Io{"seeking to the end of the log file", std::move(size).error()}};
  }
  std::vector<std::string> newest_first;
  // The bytes of the line being gathered, last byte first.
  std::string reversed;
  std::uint64_t end = *size;
  auto finish_line = [&] {
    std::reverse(reversed.begin(), reversed.end());
    newest_first.push_back(line_text(std::move(reversed)));
    reversed.clear();
  };
  std::vector<char> buffer;
  while (newest_first.size() < lines) {
    if (end == 0) {
      if (!reversed.empty()) {
        finish_line();
      }
      break;
    }
    std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(chunk_size, end));
    auto chunk = read_chunk_before(file, end, length, buffer);
    if (!chunk) {
      // Reading on from here could only fail again.
      newest_first.emplace_back(kUnreadableLine);
      break;
    }
    end -= length;
    for (std::size_t i = length; i-- > 0 && newest_first.size() < lines;) {
      // A newline ends the line before it; the line gathered so far starts after it.
      if ((*chunk)[i] == '\n' && !reversed.empty()) {
        finish_line();
      }
      reversed += (*chunk)[i];
    }
  }
  return join_oldest_first(newest_first);
}

}  // namespace kelvo_lib
