"""Writes to standard output a daemon state of N tasks (argument 1, default 1000) as CBOR, encoded
by an encoder independent of ours. Task i follows the rule that state_round_trip_test.cpp
rebuilds; keep the two in step."""

import datetime
import sys

import cbor2

BASE = datetime.datetime(2024, 1, 1, tzinfo=datetime.timezone.utc)


def time_text(minutes):
    return (BASE + datetime.timedelta(minutes=minutes)).isoformat()


def result(i):
    kinds = [
        "Success",
        {"Failed": i % 256 - 128},
        {"FailedToSpawn": f"spawn {i}"},
        "Killed",
        "Errored",
        "DependencyFailed",
    ]
    return kinds[i % len(kinds)]


def status(i):
    enqueued, start, end = time_text(i + 1), time_text(i + 2), time_text(i + 3)
    statuses = [
        {"Queued": {"enqueued_at": enqueued}},
        {"Running": {"enqueued_at": enqueued, "start": start}},
        {"Paused": {"enqueued_at": enqueued, "start": start}},
        {"Done": {"enqueued_at": enqueued, "start": start, "end": end, "result": result(i)}},
        {"Stashed": {"enqueue_at": None}},
        {"Stashed": {"enqueue_at": enqueued}},
        {"Locked": {"previous_status": {"Queued": {"enqueued_at": enqueued}}}},
    ]
    return statuses[i % len(statuses)]


def task(i):
    return {
        "id": i,
        "created_at": time_text(i),
        "original_command": f"echo {i}",
        "command": f"echo {i} # ü",
        "path": f"/work/{i}",
        "envs": {"INDEX": str(i), "PATH": "/usr/bin"},
        "group": f"g{i % 3}",
        "dependencies": [i - 1] if i > 1 else [],
        "priority": i % 5 - 2,
        "label": f"label {i}" if i % 2 == 0 else None,
        "status": status(i),
    }


def state(count):
    return {
        "tasks": {i: task(i) for i in range(1, count + 1)},
        "groups": {
            "g0": {"status": "Running", "parallel_tasks": 1},
            "g1": {"status": "Paused", "parallel_tasks": 4},
            "g2": {"status": "Reset", "parallel_tasks": 0},
        },
    }


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 1000
    sys.stdout.buffer.write(cbor2.dumps(state(count)))


if __name__ == "__main__":
    main()
