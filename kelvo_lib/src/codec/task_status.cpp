#include "kelvo_lib/src/codec/task_status.hpp"

#include <array>
#include <string_view>

#include "kelvo_lib/src/cbor/enumeration.hpp"
#include "kelvo_lib/src/codec/date_time.hpp"
#include "kelvo_lib/src/codec/struct_variant.hpp"
#include "kelvo_lib/src/codec/task_result.hpp"

namespace kelvo_lib {
namespace {

using cbor::Decoded;
using cbor::Field;
using cbor::Reader;
using platform::time::DateTime;

constexpr std::array<std::string_view, 6> kNames{"Locked",  "Stashed", "Queued",
                                                 "Running", "Paused",  "Done"};

constexpr StructVariant shape(std::size_t variant) {
  return {"TaskStatus", kNames[variant]};
}

// Fields that are all required date-times, stored into `targets` in declaration order.
template <std::size_t N>
Decoded<void> read_date_times(Reader& reader, std::size_t variant,
                              const std::array<Field, N>& fields,
                              const std::array<DateTime*, N>& targets) {
  return read_struct_variant(reader, shape(variant), fields, [&](std::size_t field) {
    return cbor::store(deserialize_date_time(reader), *targets[field]);
  });
}

Decoded<TaskStatus> read_locked(Reader& reader) {
  static constexpr std::array<Field, 1> kFields{{{"previous_status"}}};
  std::optional<TaskStatus> previous;
  KELVO_DECODE_TRY(read_struct_variant(reader, shape(0), kFields, [&](std::size_t) {
    return cbor::store(deserialize_task_status(reader), previous);
  }));
  return TaskStatus{TaskStatus::Locked{std::move(*previous)}};
}

Decoded<TaskStatus> read_stashed(Reader& reader) {
  static constexpr std::array<Field, 1> kFields{{{"enqueue_at", false}}};
  TaskStatus::Stashed stashed;
  KELVO_DECODE_TRY(read_struct_variant(reader, shape(1), kFields, [&](std::size_t) {
    return cbor::store(deserialize_optional_date_time(reader), stashed.enqueue_at);
  }));
  return TaskStatus{stashed};
}

Decoded<TaskStatus> read_done(Reader& reader) {
  static constexpr std::array<Field, 4> kFields{{{"enqueued_at"}, {"start"}, {"end"}, {"result"}}};
  TaskStatus::Done done;
  const std::array<DateTime*, 3> times{&done.enqueued_at, &done.start, &done.end};
  KELVO_DECODE_TRY(
      read_struct_variant(reader, shape(5), kFields, [&](std::size_t field) -> Decoded<void> {
        if (field < times.size())
          return cbor::store(deserialize_date_time(reader), *times[field]);
        return cbor::store(deserialize_task_result(reader), done.result);
      }));
  return TaskStatus{std::move(done)};
}

}  // namespace

Decoded<TaskStatus> deserialize_task_status(Reader& reader) {
  static constexpr std::array<Field, 1> kQueuedFields{{{"enqueued_at"}}};
  static constexpr std::array<Field, 2> kStartedFields{{{"enqueued_at"}, {"start"}}};
  return cbor::read_enum(reader, kNames, [&](std::size_t variant) -> Decoded<TaskStatus> {
    switch (variant) {
      case 0:
        return read_locked(reader);
      case 1:
        return read_stashed(reader);
      case 2: {
        TaskStatus::Queued queued;
        KELVO_DECODE_TRY(read_date_times(reader, variant, kQueuedFields, {&queued.enqueued_at}));
        return TaskStatus{queued};
      }
      case 3: {
        TaskStatus::Running running;
        KELVO_DECODE_TRY(read_date_times(reader, variant, kStartedFields,
                                         {&running.enqueued_at, &running.start}));
        return TaskStatus{running};
      }
      case 4: {
        TaskStatus::Paused paused;
        KELVO_DECODE_TRY(
            read_date_times(reader, variant, kStartedFields, {&paused.enqueued_at, &paused.start}));
        return TaskStatus{paused};
      }
      default:
        return read_done(reader);
    }
  });
}

}  // namespace kelvo_lib
