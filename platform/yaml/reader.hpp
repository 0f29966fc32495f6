#pragma once

// A pull reader over one YAML document with a look-ahead of one event.
//
// It presents the node events of the document's content, aliases already replaced, merge keys
// ("<<") already applied (merged entries come after a mapping's own entries, and an entry whose
// key the mapping already holds is dropped), and a mapping key written twice refused. After the
// top node it presents DocumentEnd; finish() then checks that nothing but the stream's end
// follows. A stream without any document presents one empty plain scalar tagged as null.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/base/expected.hpp"
#include "platform/yaml/event.hpp"
#include "platform/yaml/event_source.hpp"
#include "platform/yaml/input.hpp"
#include "platform/yaml/options.hpp"

namespace platform::yaml {

class Reader {
 public:
  // Reads the whole input (within the size limit) and decodes it by its byte-order mark.
  static Expected<std::unique_ptr<Reader>, Error> open(const ByteSource& source,
                                                       const ReaderOptions& options);
  static Expected<std::unique_ptr<Reader>, Error> from_bytes(std::string bytes,
                                                             const ReaderOptions& options);

  // Looks at the next event without taking it.
  Expected<const Event*, Error> peek();
  Expected<Event, Error> next();
  // Takes the event that peek() has just shown.
  void consume_peeked() { lookahead_.reset(); }
  // True, with the end taken, when the next event ends the collection being read.
  Expected<bool, Error> take_end();
  // Takes one whole node.
  Expected<void, Error> skip();
  // After the top node: takes DocumentEnd (unless it was taken already), applies the
  // alias-to-anchor ratio test and refuses a further document.
  Expected<void, Error> finish();

  // Where the last event looked at or taken stands.
  Position position() const { return position_; }

  Reader(std::string utf8, const ReaderOptions& options);

 private:
  struct Frame {
    bool mapping;
    bool expecting_key = true;
    std::unordered_set<std::string> keys;
    // Each a complete mapping, in the order the merge keys gave them.
    std::vector<std::vector<Event>> merges;
  };

  Expected<Event, Error> produce();
  Expected<Event, Error> from_source();
  Expected<Event, Error> place(Event event);
  Expected<void, Error> take_merge(const Event& merge_key);
  Expected<Event, Error> close_mapping(Event end);
  Expected<std::vector<Event>, Error> collect(Event first);
  void account(const Event& event);
  void node_completed();

  EventSource source_;
  ReaderOptions options_;
  std::optional<Event> lookahead_;
  // Events already placed, waiting to be handed out: merged entries and complex keys.
  std::deque<Event> ready_;
  std::vector<Frame> frames_;
  Position position_;
  bool document_started_ = false;
  bool document_ended_ = false;
  bool stream_ended_ = false;
  std::uint64_t merge_keys_ = 0;
};

}  // namespace platform::yaml
