#pragma once

// One parse event of a YAML stream.

#include <string>
#include <string_view>

#include "platform/yaml/error.hpp"

namespace platform::yaml {

enum class EventKind {
  StreamStart,
  StreamEnd,
  DocumentStart,
  DocumentEnd,
  Alias,
  Scalar,
  SequenceStart,
  SequenceEnd,
  MappingStart,
  MappingEnd,
};

enum class ScalarStyle { Plain, SingleQuoted, DoubleQuoted, Literal, Folded };

struct Event {
  EventKind kind = EventKind::StreamStart;
  Position position;
  // The anchor a node defines; for an alias, the anchor it refers to.
  std::string anchor;
  // The resolved tag ("tag:yaml.org,2002:int"), empty when the node has none.
  std::string tag;
  std::string value;
  ScalarStyle style = ScalarStyle::Plain;

  bool starts_collection() const {
    return kind == EventKind::MappingStart || kind == EventKind::SequenceStart;
  }
  bool ends_collection() const {
    return kind == EventKind::MappingEnd || kind == EventKind::SequenceEnd;
  }
};

// Tags of the core schema and the other types a scalar may be tagged with.
namespace tags {
inline constexpr std::string_view kNull = "tag:yaml.org,2002:null";
inline constexpr std::string_view kBool = "tag:yaml.org,2002:bool";
inline constexpr std::string_view kInt = "tag:yaml.org,2002:int";
inline constexpr std::string_view kFloat = "tag:yaml.org,2002:float";
inline constexpr std::string_view kStr = "tag:yaml.org,2002:str";
inline constexpr std::string_view kTimestamp = "tag:yaml.org,2002:timestamp";
inline constexpr std::string_view kBinary = "tag:yaml.org,2002:binary";
inline constexpr std::string_view kSeq = "tag:yaml.org,2002:seq";
inline constexpr std::string_view kMap = "tag:yaml.org,2002:map";
inline constexpr std::string_view kDegrees = "!degrees";
inline constexpr std::string_view kRadians = "!radians";
}  // namespace tags

}  // namespace platform::yaml
