#pragma once

// The parser's events for a UTF-8 document, with aliases replaced by the events of the nodes
// they refer to, and every budget of ReaderOptions that events alone decide.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/base/expected.hpp"
#include "platform/yaml/event.hpp"
#include "platform/yaml/options.hpp"
#include "platform/yaml/scalar_meter.hpp"

namespace platform::yaml {

class EventSource {
 public:
  EventSource(std::string utf8, const ReaderOptions& options);
  ~EventSource();
  EventSource(const EventSource&) = delete;
  EventSource& operator=(const EventSource&) = delete;

  // The next event; never an alias. After the stream's end, the end again.
  Expected<Event, Error> next();

  std::uint64_t alias_count() const { return aliases_; }
  std::uint64_t anchor_count() const { return anchor_names_.size(); }

 private:
  // A stretch of the log: the events of one anchored node.
  struct Range {
    std::size_t begin = 0;
    std::size_t end = 0;
  };
  struct Logged {
    Event event;
    // For an alias: the node it referred to when it was parsed.
    Range target;
  };
  struct Recording {
    std::string anchor;
    std::size_t begin;
    int open_collections;
  };
  struct Parsed {
    Event event;
    Range target;
  };

  Expected<Parsed, Error> parse();
  // Hands the parser its next bytes, unless the scalar it is reading already breaks the budget.
  bool feed(unsigned char* buffer, std::size_t size, std::size_t& size_read);
  Expected<void, Error> count(const Event& event, std::size_t start_index, std::size_t end_index);
  Expected<void, Error> count_comments(std::size_t start_index, std::size_t end_index,
                                       const Event& event);
  // The byte offset of a character offset at or after the last one asked for.
  std::size_t byte_offset(std::size_t chars);
  Expected<Range, Error> resolve(const Event& alias) const;
  void record(const Logged& logged);
  Expected<void, Error> replay(Range range, const Event& alias);
  Expected<Event, Error> checked_depth(Event event);

  struct Parser;
  std::string text_;
  ReaderOptions options_;
  std::unique_ptr<Parser> parser_;
  bool stream_ended_ = false;
  // Bytes handed to the parser so far.
  std::size_t fed_ = 0;
  // Where the last event ended, in bytes.
  std::size_t last_end_byte_ = 0;
  ScalarMeter unread_scalars_;
  // Why feed() stopped the parser.
  std::optional<Error> refusal_;

  // Events of anchored nodes, kept for replay.
  std::vector<Logged> log_;
  std::vector<Recording> recordings_;
  std::unordered_map<std::string, Range> anchors_;
  std::unordered_set<std::string> anchor_names_;
  std::vector<Range> replaying_;

  // Where comments may stand: the text between the end of one event and the start of the next.
  std::size_t last_end_index_ = 0;
  std::size_t cursor_chars_ = 0;
  std::size_t cursor_bytes_ = 0;

  std::uint64_t events_ = 0;
  std::uint64_t nodes_ = 0;
  std::uint64_t scalar_bytes_ = 0;
  std::uint64_t comment_bytes_ = 0;
  std::uint64_t aliases_ = 0;
  std::uint64_t replayed_ = 0;
  std::uint64_t depth_ = 0;
};

}  // namespace platform::yaml
