#include "platform/yaml/reader.hpp"

#include <fmt/format.h>

#include "platform/yaml/scalar.hpp"

namespace platform::yaml {
namespace {

int depth_change(const Event& event) {
  return event.starts_collection() ? 1 : event.ends_collection() ? -1 : 0;
}

// Index just after the node that starts at `begin`.
std::size_t node_end(const std::vector<Event>& events, std::size_t begin) {
  int depth = 0;
  std::size_t i = begin;
  do {
    depth += depth_change(events[i]);
    ++i;
  } while (depth > 0);
  return i;
}

// Two keys are the same when their events are: quoting does not matter, and an untagged
// scalar is a text.
std::string key_identity(std::vector<Event>::const_iterator begin,
                         std::vector<Event>::const_iterator end) {
  std::string identity;
  for (auto it = begin; it != end; ++it) {
    identity += static_cast<char>('A' + static_cast<int>(it->kind));
    bool text = it->kind == EventKind::Scalar && is_text_tag(it->tag);
    identity += text ? std::string(tags::kStr) : it->tag;
    identity += '\0';
    identity += it->value;
    identity += '\1';
  }
  return identity;
}

bool is_merge_key(const Event& event) {
  return event.kind == EventKind::Scalar && event.style == ScalarStyle::Plain &&
         event.tag.empty() && event.value == "<<";
}

Error not_mergeable(Position position) {
  return error_at("YAML merge value must be mapping or sequence of mappings", position);
}

}  // namespace

Expected<std::unique_ptr<Reader>, Error> Reader::open(const ByteSource& source,
                                                      const ReaderOptions& options) {
  auto bytes = load_input(source, options.max_input_bytes);
  if (!bytes) {
    return Unexpected{std::move(bytes).error()};
  }
  return from_bytes(std::move(bytes).value(), options);
}

Expected<std::unique_ptr<Reader>, Error> Reader::from_bytes(std::string bytes,
                                                            const ReaderOptions& options) {
  if (bytes.size() > options.max_input_bytes) {
    return Unexpected{Error{fmt::format("budget breached: input size exceeds the limit of {} bytes",
                                        options.max_input_bytes),
                            std::nullopt,
                            {}}};
  }
  auto text = decode_to_utf8(std::move(bytes));
  if (!text) {
    return Unexpected{std::move(text).error()};
  }
  return std::make_unique<Reader>(std::move(text).value(), options);
}

Reader::Reader(std::string utf8, const ReaderOptions& options)
    : source_(std::move(utf8), options), options_(options) {}

Expected<const Event*, Error> Reader::peek() {
  if (!lookahead_) {
    auto event = produce();
    if (!event) {
      return Unexpected{std::move(event).error()};
    }
    lookahead_ = std::move(event).value();
  }
  position_ = lookahead_->position;
  return &*lookahead_;
}

Expected<Event, Error> Reader::next() {
  Expected<Event, Error> event = Unexpected{Error{}};
  if (lookahead_) {
    event = std::move(*lookahead_);
    lookahead_.reset();
  } else {
    event = produce();
  }
  if (event) {
    position_ = event->position;
  }
  return event;
}

Expected<bool, Error> Reader::take_end() {
  auto event = peek();
  if (!event) {
    return Unexpected{std::move(event).error()};
  }
  if (!(*event)->ends_collection()) {
    return false;
  }
  consume_peeked();
  return true;
}

Expected<void, Error> Reader::skip() {
  int depth = 0;
  do {
    auto event = next();
    if (!event) {
      return Unexpected{std::move(event).error()};
    }
    depth += depth_change(*event);
  } while (depth > 0);
  return {};
}

Expected<void, Error> Reader::finish() {
  if (!document_ended_) {
    if (auto end = next(); !end) {
      return Unexpected{std::move(end).error()};
    }
  }
  std::uint64_t aliases = source_.alias_count();
  std::uint64_t anchors = source_.anchor_count();
  if (aliases >= options_.ratio_min_aliases &&
      aliases > options_.ratio_max_aliases_per_anchor * anchors) {
    return Unexpected{Error{fmt::format("budget breached: alias-to-anchor ratio reached {} "
                                        "aliases for {} anchors, the limit is {} per anchor",
                                        aliases, anchors, options_.ratio_max_aliases_per_anchor),
                            std::nullopt,
                            {}}};
  }
  if (stream_ended_) {
    return {};
  }
  auto after = source_.next();
  if (!after) {
    return Unexpected{std::move(after).error()};
  }
  if (after->kind == EventKind::StreamEnd) {
    return {};
  }
  // The start of a further document; its first node shows where it stands.
  auto node = source_.next();
  if (!node) {
    return Unexpected{std::move(node).error()};
  }
  return Unexpected{error_at(
      "multiple YAML documents detected; the input must hold a single document", node->position)};
}

Expected<Event, Error> Reader::produce() {
  if (document_ended_) {
    return Event{EventKind::DocumentEnd, position_, {}, {}, {}, ScalarStyle::Plain};
  }
  Expected<Event, Error> event = Unexpected{Error{}};
  if (!ready_.empty()) {
    event = std::move(ready_.front());
    ready_.pop_front();
  } else {
    event = from_source();
    if (event) {
      event = place(std::move(event).value());
    }
  }
  document_ended_ = event && event->kind == EventKind::DocumentEnd;
  return event;
}

Expected<Event, Error> Reader::from_source() {
  while (true) {
    auto event = source_.next();
    if (!event) {
      return event;
    }
    switch (event->kind) {
      case EventKind::StreamStart:
        continue;
      case EventKind::DocumentStart:
        document_started_ = true;
        continue;
      case EventKind::StreamEnd:
        if (!document_started_) {
          // No document at all reads as a document holding a null.
          document_started_ = stream_ended_ = true;
          Event end{EventKind::DocumentEnd, event->position, {}, {}, {}, ScalarStyle::Plain};
          ready_.push_back(std::move(end));
          return Event{EventKind::Scalar, event->position, {}, std::string(tags::kNull), {},
                       ScalarStyle::Plain};
        }
        return event;
      default:
        return event;
    }
  }
}

// Keeps the frames in step with an event that has just arrived from the source, and applies
// the rules of mapping keys.
Expected<Event, Error> Reader::place(Event event) {
  while (true) {
    bool at_key = !frames_.empty() && frames_.back().mapping && frames_.back().expecting_key;
    if (!at_key) {
      account(event);
      return event;
    }
    if (event.kind == EventKind::MappingEnd) {
      return close_mapping(std::move(event));
    }
    if (!is_merge_key(event)) {
      auto key = collect(std::move(event));
      if (!key) {
        return Unexpected{std::move(key).error()};
      }
      // The frame of the mapping that holds the key (the key's own frames are closed).
      Frame& frame = frames_.back();
      if (!frame.keys.insert(key_identity(key->begin(), key->end())).second) {
        const Event& first = key->front();
        return Unexpected{error_at(first.kind == EventKind::Scalar
                                       ? fmt::format("repeated mapping key `{}`", first.value)
                                       : std::string("repeated mapping key"),
                                   first.position)};
      }
      ready_.insert(ready_.end(), std::next(key->begin()), key->end());
      return std::move(key->front());
    }
    if (auto merged = take_merge(event); !merged) {
      return Unexpected{std::move(merged).error()};
    }
    auto following = from_source();
    if (!following) {
      return following;
    }
    event = std::move(following).value();
  }
}

void Reader::account(const Event& event) {
  if (event.starts_collection()) {
    frames_.push_back(Frame{event.kind == EventKind::MappingStart, true, {}, {}});
  } else if (event.ends_collection()) {
    frames_.pop_back();
    node_completed();
  } else if (event.kind == EventKind::Scalar) {
    node_completed();
  }
}

void Reader::node_completed() {
  if (!frames_.empty() && frames_.back().mapping) {
    frames_.back().expecting_key = !frames_.back().expecting_key;
  }
}

Expected<std::vector<Event>, Error> Reader::collect(Event first) {
  std::vector<Event> events;
  int depth = depth_change(first);
  account(first);
  events.push_back(std::move(first));
  while (depth > 0) {
    auto event = produce();
    if (!event) {
      return Unexpected{std::move(event).error()};
    }
    depth += depth_change(*event);
    events.push_back(std::move(event).value());
  }
  return events;
}

// Takes a merge key and its value; the value's mappings wait in the frame for the mapping's end.
Expected<void, Error> Reader::take_merge(const Event& merge_key) {
  if (++merge_keys_ > options_.max_merge_keys) {
    return Unexpected{
        budget_breached("merge keys", merge_keys_, options_.max_merge_keys, merge_key.position)};
  }
  node_completed();
  auto first = from_source();
  if (!first) {
    return Unexpected{std::move(first).error()};
  }
  auto value = collect(std::move(first).value());
  if (!value) {
    return Unexpected{std::move(value).error()};
  }
  auto& merges = frames_.back().merges;
  const Event& head = value->front();
  switch (head.kind) {
    case EventKind::MappingStart:
      merges.push_back(std::move(value).value());
      return {};
    case EventKind::SequenceStart:
      for (std::size_t i = 1; (*value)[i].kind != EventKind::SequenceEnd;) {
        std::size_t end = node_end(*value, i);
        if ((*value)[i].kind != EventKind::MappingStart) {
          return Unexpected{not_mergeable((*value)[i].position)};
        }
        merges.emplace_back(value->begin() + i, value->begin() + end);
        i = end;
      }
      return {};
    default:
      if (is_null_value(head)) {
        return {};
      }
      return Unexpected{not_mergeable(head.position)};
  }
}

// Ends a mapping: its merged entries follow its own, each unless the mapping already holds its
// key, and then the end itself.
Expected<Event, Error> Reader::close_mapping(Event end) {
  Frame frame = std::move(frames_.back());
  frames_.pop_back();
  node_completed();
  for (const auto& mapping : frame.merges) {
    for (std::size_t i = 1; mapping[i].kind != EventKind::MappingEnd;) {
      std::size_t key_end = node_end(mapping, i);
      std::size_t value_end = node_end(mapping, key_end);
      auto key = key_identity(mapping.begin() + i, mapping.begin() + key_end);
      if (frame.keys.insert(std::move(key)).second) {
        ready_.insert(ready_.end(), mapping.begin() + i, mapping.begin() + value_end);
      }
      i = value_end;
    }
  }
  if (ready_.empty()) {
    return end;
  }
  ready_.push_back(std::move(end));
  Event first = std::move(ready_.front());
  ready_.pop_front();
  return first;
}

}  // namespace platform::yaml
