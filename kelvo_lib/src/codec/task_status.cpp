#include "kelvo_lib/src/codec/task_status.hpp"

#include <string_view>

#include "kelvo_lib/src/cbor/optional.hpp"
#include "kelvo_lib/src/codec/date_time.hpp"
#include "kelvo_lib/src/codec/struct_variant.hpp"
#include "kelvo_lib/src/codec/task_result.hpp"
#include "kelvo_lib/src/codec/variant_reader.hpp"
#include "platform/base/overloaded.hpp"
#include "platform/base/unreachable.hpp"

namespace kelvo_lib {
namespace {

using cbor::Decoded;
using cbor::Reader;
using platform::time::DateTime;

StructVariant shape(std::string_view variant) {
  return {"TaskStatus", variant};
}

enum class LockedField { PreviousStatus };
enum class StashedField { EnqueueAt };
enum class QueuedField { EnqueuedAt };
enum class StartedField { EnqueuedAt, Start };
enum class DoneField { EnqueuedAt, Start, End, Result };

// deserialize_date_time, or read_date_time_as_written for a status that is only checked.
using ReadDateTime = Decoded<DateTime> (*)(Reader&);

Decoded<TaskStatus> read_status(Reader& reader, ReadDateTime read_time);

Decoded<TaskStatus> read_locked(Reader& reader, std::string_view name, ReadDateTime read_time) {
  static constexpr auto kFields =
      cbor::fields<LockedField>({{LockedField::PreviousStatus, "previous_status"}});
  std::optional<TaskStatus> previous;
  KELVO_DECODE_TRY(read_struct_variant(reader, shape(name), kFields, [&](LockedField) {
    return cbor::store(read_status(reader, read_time), previous);
  }));
  return TaskStatus{TaskStatus::Locked{std::move(*previous)}};
}

Decoded<TaskStatus> read_stashed(Reader& reader, std::string_view name, ReadDateTime read_time) {
  static constexpr auto kFields =
      cbor::fields<StashedField>({{StashedField::EnqueueAt, "enqueue_at", false}});
  TaskStatus::Stashed stashed;
  KELVO_DECODE_TRY(read_struct_variant(reader, shape(name), kFields, [&](StashedField) {
    return cbor::store(cbor::read_optional(reader, read_time), stashed.enqueue_at);
  }));
  return TaskStatus{stashed};
}

Decoded<TaskStatus> read_queued(Reader& reader, std::string_view name, ReadDateTime read_time) {
  static constexpr auto kFields =
      cbor::fields<QueuedField>({{QueuedField::EnqueuedAt, "enqueued_at"}});
  TaskStatus::Queued queued;
  KELVO_DECODE_TRY(read_struct_variant(reader, shape(name), kFields, [&](QueuedField) {
    return cbor::store(read_time(reader), queued.enqueued_at);
  }));
  return TaskStatus{queued};
}

// Running and Paused: the same two fields.
template <typename Started>
Decoded<TaskStatus> read_started(Reader& reader, std::string_view name, ReadDateTime read_time) {
  using enum StartedField;
  static constexpr auto kFields =
      cbor::fields<StartedField>({{EnqueuedAt, "enqueued_at"}, {Start, "start"}});
  Started started;
  KELVO_DECODE_TRY(read_struct_variant(reader, shape(name), kFields, [&](StartedField field) {
    switch (field) {
      case EnqueuedAt:
        return cbor::store(read_time(reader), started.enqueued_at);
      case Start:
        return cbor::store(read_time(reader), started.start);
    }
    platform::unreachable();
  }));
  return TaskStatus{started};
}

Decoded<TaskStatus> read_done(Reader& reader, std::string_view name, ReadDateTime read_time) {
  using enum DoneField;
  static constexpr auto kFields = cbor::fields<DoneField>(
      {{EnqueuedAt, "enqueued_at"}, {Start, "start"}, {End, "end"}, {Result, "result"}});
  TaskStatus::Done done;
  KELVO_DECODE_TRY(
      read_struct_variant(reader, shape(name), kFields, [&](DoneField field) -> Decoded<void> {
        switch (field) {
          case EnqueuedAt:
            return cbor::store(read_time(reader), done.enqueued_at);
          case Start:
            return cbor::store(read_time(reader), done.start);
          case End:
            return cbor::store(read_time(reader), done.end);
          case Result:
            return cbor::store(deserialize_task_result(reader), done.result);
        }
        platform::unreachable();
      }));
  return TaskStatus{std::move(done)};
}

Decoded<TaskStatus> read_status(Reader& reader, ReadDateTime read_time) {
  using S = TaskStatus;
  return read_variant<S::Kind, TaskStatus>(
      reader, S::kNames,
      platform::Overloaded{
          [&](Alternative<S::Locked>, std::string_view name) {
            return read_locked(reader, name, read_time);
          },
          [&](Alternative<S::Stashed>, std::string_view name) {
            return read_stashed(reader, name, read_time);
          },
          [&](Alternative<S::Queued>, std::string_view name) {
            return read_queued(reader, name, read_time);
          },
          [&](Alternative<S::Running>, std::string_view name) {
            return read_started<S::Running>(reader, name, read_time);
          },
          [&](Alternative<S::Paused>, std::string_view name) {
            return read_started<S::Paused>(reader, name, read_time);
          },
          [&](Alternative<S::Done>, std::string_view name) {
            return read_done(reader, name, read_time);
          },
      });
}

}  // namespace

Decoded<TaskStatus> deserialize_task_status(Reader& reader) {
  return read_status(reader, deserialize_date_time);
}

Decoded<TaskStatus> read_task_status_as_written(Reader& reader) {
  return read_status(reader, read_date_time_as_written);
}

}  // namespace kelvo_lib
