#pragma once

// The date-time value: an instant to the nanosecond, together with the offset from UTC at which
// it is seen (for received and local values the local zone's offset at that instant).

#include <compare>
#include <cstdint>
#include <optional>

#include "platform/debug/formatter.hpp"
#include "platform/time/civil.hpp"

namespace platform::time {

// The instants a DateTime can hold lie in these years (UTC).
inline constexpr std::int64_t kMinYear = -999'999;
inline constexpr std::int64_t kMaxYear = 999'999;
inline constexpr std::uint32_t kNanosPerSecond = 1'000'000'000;
// Offsets lie strictly between -kMaxOffset and +kMaxOffset.
inline constexpr std::int32_t kMaxOffset = 86'400;

// A date and a time of day as a clock at some offset shows them.
struct LocalFields {
  CivilDate date;
  unsigned hour = 0;             // 0 to 23
  unsigned minute = 0;           // 0 to 59
  unsigned second = 0;           // 0 to 59, or 60 in a leap second
  std::uint32_t nanosecond = 0;  // 0 to 999'999'999
  friend bool operator==(const LocalFields&, const LocalFields&) = default;
};

class DateTime {
 public:
  // 1970-01-01T00:00:00 at offset 0.
  DateTime() = default;

  // The instant `unix_seconds` (since 1970-01-01T00:00:00 UTC) plus `nanosecond`, seen at
  // `offset_seconds` east of UTC. A `nanosecond` from 10^9 on marks a leap second that follows
  // `unix_seconds`. Nothing when a value is outside its range.
  static std::optional<DateTime> from_unix(std::int64_t unix_seconds, std::uint32_t nanosecond,
                                           std::int32_t offset_seconds);
  // The instant that a clock at `offset_seconds` shows as `fields`; nothing when the fields or
  // the instant are outside their ranges.
  static std::optional<DateTime> from_local_fields(const LocalFields& fields,
                                                   std::int32_t offset_seconds);
  // The current instant with the local offset.
  static DateTime now();

  std::int64_t unix_seconds() const { return unix_seconds_; }
  // 0 to 999'999'999, or from 10^9 on inside a leap second.
  std::uint32_t nanosecond() const { return nanosecond_; }
  std::int32_t offset_seconds() const { return offset_seconds_; }

  // The same instant seen at the local zone's offset for it.
  DateTime to_local() const;

  // The date and time that a clock at this value's offset shows.
  LocalFields local_fields() const;

  // Date-times are the same or ordered as instants; the offset takes no part.
  friend bool operator==(const DateTime& a, const DateTime& b) {
    return a.unix_seconds_ == b.unix_seconds_ && a.nanosecond_ == b.nanosecond_;
  }
  friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
    if (auto order = a.unix_seconds_ <=> b.unix_seconds_; order != 0)
      return order;
    return a.nanosecond_ <=> b.nanosecond_;
  }

 private:
  DateTime(std::int64_t unix_seconds, std::uint32_t nanosecond, std::int32_t offset_seconds)
      : unix_seconds_(unix_seconds), nanosecond_(nanosecond), offset_seconds_(offset_seconds) {}

  std::int64_t unix_seconds_ = 0;
  std::uint32_t nanosecond_ = 0;
  std::int32_t offset_seconds_ = 0;
};

// 2026-03-01T09:30:00+01:00, 2026-03-01T08:30:00.250+00:00; an offset with seconds shows them.
void debug_fmt(debug::Formatter& f, const DateTime& value);

}  // namespace platform::time
