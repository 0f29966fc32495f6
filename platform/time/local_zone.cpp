#include "platform/time/local_zone.hpp"

#include <array>
#include <atomic>
#include <limits>

#include "platform/time/system_zone.hpp"

// Asking the system costs hundreds of instructions per instant, and a daemon's state holds
// thousands of date-times close to each other. So each thread keeps the offsets of the UTC hours
// it has seen, for every hour at whose start and end the zone has the same offset. That is exact
// for zones that change their offset at most once an hour; the zone database's changes lie days
// apart. An hour with a change is asked about each instant.

namespace platform::time {
namespace {

constexpr std::int64_t kHour = 3600;
constexpr std::size_t kHoursKept = 64;
constexpr std::int64_t kNoHour = std::numeric_limits<std::int64_t>::min();

// Counts the reloads of the zone, so that each thread drops the offsets of the zone before.
std::atomic<std::uint64_t> zone_generation{0};

struct KnownHour {
  std::int64_t hour = kNoHour;
  std::int32_t offset = 0;
};

// The hours kept, each in the slot of its number modulo kHoursKept, so that neighbouring hours
// do not push each other out.
struct KnownHours {
  std::uint64_t generation = 0;
  std::array<KnownHour, kHoursKept> slots{};
};

constinit thread_local KnownHours known_hours;

std::int64_t hour_of(std::int64_t unix_seconds) {
  const std::int64_t hour = unix_seconds / kHour;
  return unix_seconds % kHour < 0 ? hour - 1 : hour;
}

}  // namespace

std::int32_t local_offset_at(std::int64_t unix_seconds) {
  const std::uint64_t generation = zone_generation.load(std::memory_order_acquire);
  if (known_hours.generation != generation)
    known_hours = KnownHours{.generation = generation};
  const std::int64_t hour = hour_of(unix_seconds);
  KnownHour& slot = known_hours.slots[static_cast<std::uint64_t>(hour) % kHoursKept];
  if (slot.hour == hour)
    return slot.offset;
  const std::int32_t at_start = system_zone::offset_at(hour * kHour);
  if (system_zone::offset_at(hour * kHour + kHour - 1) != at_start)
    return system_zone::offset_at(unix_seconds);
  slot = KnownHour{hour, at_start};
  return at_start;
}

void reload_local_zone() {
  system_zone::reload();
  zone_generation.fetch_add(1, std::memory_order_acq_rel);
}

}  // namespace platform::time
