/*
 * Turns libyaml's parser into a pull source of Event values that applies the limits in
 * ReaderOptions and expands aliases. next first drains replaying_, a stack of ranges into log_.
 * Otherwise it calls parse, which converts a libyaml event, checks budgets in count, resolves
 * aliases and records the events of anchored nodes. Aliases are never handed out; their anchored
 * events are replayed in their place. feed supplies text to libyaml and refuses further input once
 * the scalar bytes seen plus those measured in unread text pass the budget.
 */
#include "platform/yaml/event_source.hpp"

#include <algorithm>
#include <cstring>
#include <fmt/format.h>
#include <yaml.h>

#include "platform/text/utf8.hpp"
#include "platform/yaml/input.hpp"

namespace platform::yaml {

// Owns the libyaml parser for the life of the EventSource, calling yaml_parser_delete in the
// destructor.
struct EventSource::Parser {
  yaml_parser_t parser;
  Parser() { yaml_parser_initialize(&parser); }
  ~Parser() { yaml_parser_delete(&parser); }
};

namespace {

// libyaml marks count from 0, while Position counts from 1.
Position position_of(const yaml_mark_t& mark) {
  return {mark.line + 1, mark.column + 1};
}

std::string text_of(const yaml_char_t* text) {
  // A null anchor or tag becomes an empty string, which Event treats as absent.
  return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

ScalarStyle style_of(yaml_scalar_style_t style) {
  switch (style) {
    case YAML_SINGLE_QUOTED_SCALAR_STYLE:
      return ScalarStyle::SingleQuoted;
    case YAML_DOUBLE_QUOTED_SCALAR_STYLE:
      return ScalarStyle::DoubleQuoted;
    case YAML_LITERAL_SCALAR_STYLE:
      return ScalarStyle::Literal;
    case YAML_FOLDED_SCALAR_STYLE:
      return ScalarStyle::Folded;
    default:
      return ScalarStyle::Plain;
  }
}

Event convert(const yaml_event_t& raw) {
  Event event;
  event.position = position_of(raw.start_mark);
  switch (raw.type) {
    case YAML_STREAM_START_EVENT:
      event.kind = EventKind::StreamStart;
      break;
    case YAML_STREAM_END_EVENT:
    case YAML_NO_EVENT:
      event.kind = EventKind::StreamEnd;
      break;
    case YAML_DOCUMENT_START_EVENT:
      event.kind = EventKind::DocumentStart;
      break;
    case YAML_DOCUMENT_END_EVENT:
      event.kind = EventKind::DocumentEnd;
      break;
    case YAML_ALIAS_EVENT:
      event.kind = EventKind::Alias;
      event.anchor = text_of(raw.data.alias.anchor);
      break;
    case YAML_SCALAR_EVENT:
      event.kind = EventKind::Scalar;
      event.anchor = text_of(raw.data.scalar.anchor);
      event.tag = text_of(raw.data.scalar.tag);
      // The value is copied with its length, so NUL bytes inside a scalar are kept.
      event.value.assign(reinterpret_cast<const char*>(raw.data.scalar.value),
                         raw.data.scalar.length);
      event.style = style_of(raw.data.scalar.style);
      break;
    case YAML_SEQUENCE_START_EVENT:
      event.kind = EventKind::SequenceStart;
      event.anchor = text_of(raw.data.sequence_start.anchor);
      event.tag = text_of(raw.data.sequence_start.tag);
      break;
    case YAML_SEQUENCE_END_EVENT:
      event.kind = EventKind::SequenceEnd;
      break;
    case YAML_MAPPING_START_EVENT:
      event.kind = EventKind::MappingStart;
      event.anchor = text_of(raw.data.mapping_start.anchor);
      event.tag = text_of(raw.data.mapping_start.tag);
      break;
    case YAML_MAPPING_END_EVENT:
      event.kind = EventKind::MappingEnd;
      break;
  }
  return event;
}

Error parser_error(const yaml_parser_t& parser, std::string_view text) {
  if (parser.error == YAML_MEMORY_ERROR) {
    return Error{"out of memory", std::nullopt, {}};
  }
  std::string problem = parser.problem ? parser.problem : "unknown parser error";
  // Reader errors carry a byte offset instead of a mark, so the position is computed from the
  // text.
  if (parser.error == YAML_READER_ERROR) {
    return error_at(std::move(problem), position_of_offset(text, parser.problem_offset));
  }
  Error error = error_at(std::move(problem), position_of(parser.problem_mark));
  if (parser.context != nullptr) {
    Position at = position_of(parser.context_mark);
    error.context = fmt::format("{} at line {} column {}", parser.context, at.line, at.column);
  }
  return error;
}

bool is_node(EventKind kind) {
  return kind == EventKind::Scalar || kind == EventKind::SequenceStart ||
         kind == EventKind::MappingStart;
}

// Indicators, tags and anchor names that the meter takes for scalar text; no more than this
// many stand between two events of a sensible document.
constexpr std::uint64_t kSyntaxAllowance = 4096;

}  // namespace

EventSource::EventSource(std::string utf8, const ReaderOptions& options)
    : text_(std::move(utf8)), options_(options), parser_(std::make_unique<Parser>()) {
  // The callback receives this object as source, and returning 0 makes libyaml fail the parse.
  yaml_parser_set_input(
      &parser_->parser,
      [](void* source, unsigned char* buffer, std::size_t size, std::size_t* size_read) {
        return static_cast<EventSource*>(source)->feed(buffer, size, *size_read) ? 1 : 0;
      },
      this);
  yaml_parser_set_encoding(&parser_->parser, YAML_UTF8_ENCODING);
}

EventSource::~EventSource() = default;

Expected<Event, Error> EventSource::next() {
  while (true) {
    // Replayed events take priority over new parsing. An emptied range is popped so the range
    // below, or parsing, resumes.
    if (!replaying_.empty()) {
      Range& range = replaying_.back();
      if (range.begin == range.end) {
        replaying_.pop_back();
        continue;
      }
      const Logged& logged = log_[range.begin++];
      // An alias inside a replayed node pushes a further range instead of being returned.
      if (logged.event.kind == EventKind::Alias) {
        if (auto replayed = replay(logged.target, logged.event); !replayed) {
          return Unexpected{std::move(replayed).error()};
        }
        continue;
      }
      // Replayed events have their own budget; events parsed from the text are counted in count
      // instead.
      if (++replayed_ > options_.max_replayed_events) {
        return Unexpected{budget_breached("replayed events", replayed_,
                                          options_.max_replayed_events, logged.event.position)};
      }
      // Depth is checked on returned events, so collections replayed from an alias count at the
      // depth where they reappear.
      return checked_depth(logged.event);
    }
    auto parsed = parse();
    if (!parsed) {
      return Unexpected{std::move(parsed).error()};
    }
    if (parsed->event.kind == EventKind::Alias) {
      if (auto replayed = replay(parsed->target, parsed->event); !replayed) {
        return Unexpected{std::move(replayed).error()};
      }
      continue;
    }
    return checked_depth(std::move(parsed->event));
  }
}

Expected<EventSource::Parsed, Error> EventSource::parse() {
  // After StreamEnd, libyaml is not called again and StreamEnd repeats.
  if (stream_ended_) {
    Event end;
    end.kind = EventKind::StreamEnd;
    return Parsed{end, {}};
  }
  yaml_event_t raw;
  if (!yaml_parser_parse(&parser_->parser, &raw)) {
    // When feed refused input, the parse fails, and refusal_ holds the budget error that caused
    // it.
    return Unexpected{refusal_ ? *refusal_ : parser_error(parser_->parser, text_)};
  }
  Event event = convert(raw);
  // The marks are read before yaml_event_delete releases the event.
  std::size_t start_index = raw.start_mark.index;
  std::size_t end_index = raw.end_mark.index;
  yaml_event_delete(&raw);
  stream_ended_ = event.kind == EventKind::StreamEnd;

  // Budgets are charged before alias resolution, so an unknown anchor still counts as an event.
  if (auto counted = count(event, start_index, end_index); !counted) {
    return Unexpected{std::move(counted).error()};
  }
  Logged logged{std::move(event), {}};
  if (logged.event.kind == EventKind::Alias) {
    auto target = resolve(logged.event);
    if (!target) {
      return Unexpected{std::move(target).error()};
    }
    logged.target = *target;
  }
  // Aliases are logged too, so replaying a node that holds an alias replays that alias again.
  record(logged);
  return Parsed{std::move(logged.event), logged.target};
}

bool EventSource::feed(unsigned char* buffer, std::size_t size, std::size_t& size_read) {
  // The scalar text still unread is measured here, so a huge scalar is refused before libyaml
  // buffers it.
  const std::uint64_t unread = unread_scalars_.measure(text_, last_end_byte_, fed_);
  const std::uint64_t scalar_bytes = scalar_bytes_ + unread;
  // The allowance lets indicators, tags and anchor names in the unread text pass. The exact check
  // on scalar values happens in count.
  if (scalar_bytes > options_.max_scalar_bytes + kSyntaxAllowance) {
    refusal_ = budget_breached("scalar bytes", scalar_bytes, options_.max_scalar_bytes,
                               position_of(parser_->parser.mark));
    return false;
  }
  // Once all text is fed, size_read is 0, which libyaml takes as end of input.
  size_read = std::min(size, text_.size() - fed_);
  std::memcpy(buffer, text_.data() + fed_, size_read);
  fed_ += size_read;
  return true;
}

Expected<void, Error> EventSource::count(const Event& event, std::size_t start_index,
                                         std::size_t end_index) {
  if (auto comments = count_comments(start_index, end_index, event); !comments) {
    return comments;
  }
  // This follows last_end_index_, which count_comments has just advanced.
  last_end_byte_ = byte_offset(last_end_index_);
  if (++events_ > options_.max_events) {
    return Unexpected{budget_breached("events", events_, options_.max_events, event.position)};
  }
  // Only scalars and collection starts are nodes; aliases have their own budget.
  if (is_node(event.kind) && ++nodes_ > options_.max_nodes) {
    return Unexpected{budget_breached("nodes", nodes_, options_.max_nodes, event.position)};
  }
  if (event.kind == EventKind::Scalar) {
    scalar_bytes_ += event.value.size();
    if (scalar_bytes_ > options_.max_scalar_bytes) {
      return Unexpected{budget_breached("scalar bytes", scalar_bytes_, options_.max_scalar_bytes,
                                        event.position)};
    }
  }
  if (event.kind == EventKind::Alias && ++aliases_ > options_.max_aliases) {
    return Unexpected{budget_breached("aliases", aliases_, options_.max_aliases, event.position)};
  }
  // Anchor names go into a set, so defining the same name again does not count twice.
  if (is_node(event.kind) && !event.anchor.empty()) {
    anchor_names_.insert(event.anchor);
    if (anchor_names_.size() > options_.max_anchors) {
      return Unexpected{
          budget_breached("anchors", anchor_names_.size(), options_.max_anchors, event.position)};
    }
  }
  return {};
}

// The parser drops comments; they can only stand in the text that no event covers, so that
// text is searched for them. Marks count characters, the text is indexed by bytes.
Expected<void, Error> EventSource::count_comments(std::size_t start_index, std::size_t end_index,
                                                  const Event& event) {
  // The gap runs from the furthest end of any earlier event to the start of this one. If events
  // overlap, there is no gap and nothing is scanned.
  std::size_t gap_begin = last_end_index_;
  last_end_index_ = std::max(last_end_index_, end_index);
  if (start_index <= gap_begin) {
    return {};
  }
  const std::size_t from = byte_offset(gap_begin);
  const std::size_t to = byte_offset(start_index);
  std::string_view gap = std::string_view(text_).substr(from, to - from);
  // Each '#' is charged up to the end of its line, and the search resumes there, so a '#' inside a
  // comment is not counted twice. For example, in "  # hi\n" the comment is 4 bytes.
  for (std::size_t hash = gap.find('#'); hash != std::string_view::npos;
       hash = gap.find('#', hash)) {
    std::size_t line_end = std::min(gap.find_first_of("\r\n", hash), gap.size());
    comment_bytes_ += line_end - hash;
    hash = line_end;
  }
  if (comment_bytes_ > options_.max_comment_bytes) {
    return Unexpected{budget_breached("comment bytes", comment_bytes_, options_.max_comment_bytes,
                                      event.position)};
  }
  return {};
}

// The cursor only moves forward and decodes one UTF-8 character per step. A request below the last
// one returns the current cursor, so callers ask in rising order.
std::size_t EventSource::byte_offset(std::size_t chars) {
  while (cursor_chars_ < chars && cursor_bytes_ < text_.size()) {
    cursor_bytes_ += utf8::decode_one(std::string_view(text_).substr(cursor_bytes_)).length;
    ++cursor_chars_;
  }
  return cursor_bytes_;
}

Expected<EventSource::Range, Error> EventSource::resolve(const Event& alias) const {
  auto found = anchors_.find(alias.anchor);
  if (found == anchors_.end()) {
    return Unexpected{error_at(fmt::format("unknown anchor `{}`", alias.anchor), alias.position)};
  }
  return found->second;
}

// Keeps the events of anchored nodes; an anchor counts once its node is complete, so an alias
// inside its own anchored node cannot refer to it.
void EventSource::record(const Logged& logged) {
  const Event& event = logged.event;
  if (is_node(event.kind) && !event.anchor.empty()) {
    // begin is the index the node's first event is about to take in log_.
    recordings_.push_back({event.anchor, log_.size(), 0});
  }
  // Events are logged only while some anchored node is open, so log_ holds nothing else.
  if (recordings_.empty()) {
    return;
  }
  log_.push_back(logged);
  // Every open recording is shifted together, since each one encloses the current event.
  int change = event.starts_collection() ? 1 : event.ends_collection() ? -1 : 0;
  for (auto& recording : recordings_) {
    recording.open_collections += change;
  }
  // A scalar closes its recording at once. For &a [1, 2], open_collections returns to 0 at
  // SequenceEnd, which gives a range of four events. Inner recordings close before outer ones.
  while (!recordings_.empty() && recordings_.back().open_collections == 0) {
    // Redefining an anchor overwrites its range, so later aliases replay the newest node.
    anchors_[recordings_.back().anchor] = Range{recordings_.back().begin, log_.size()};
    recordings_.pop_back();
  }
}

Expected<void, Error> EventSource::replay(Range range, const Event& alias) {
  // The limit is checked against the ranges already being replayed, before the new one is pushed.
  if (replaying_.size() > options_.max_alias_nesting) {
    return Unexpected{budget_breached("alias nesting", replaying_.size(),
                                      options_.max_alias_nesting, alias.position)};
  }
  replaying_.push_back(range);
  return {};
}

Expected<Event, Error> EventSource::checked_depth(Event event) {
  if (event.starts_collection() && ++depth_ > options_.max_depth) {
    return Unexpected{budget_breached("nesting depth", depth_, options_.max_depth, event.position)};
  }
  if (event.ends_collection()) {
    // An end event lowers the depth that its start raised.
    --depth_;
  }
  return event;
}

}  // namespace platform::yaml
