"""The daemon's responses, built as the daemon writes them.

Records are maps keyed by field name, every field written (optional ones as null). Enumerations
are externally tagged: a variant without payload is its name as a text, any other a map of one
entry from the name to the payload. Date-times travel as RFC 3339 texts. The values built here
are plain Python data that cbor2 encodes; nothing is shared with the client's code.
"""

import datetime

from daemon_double import snappy_frames

DEFAULT_GROUP = "default"


def date_time(value):
    """RFC 3339 text of an aware datetime; a text is taken as already written."""
    if isinstance(value, str):
        return value
    if value.tzinfo is None:
        raise ValueError("a date-time on the wire needs an offset")
    return value.isoformat()


def _optional_date_time(value):
    return None if value is None else date_time(value)


# Task results: four plain names and two variants with payload.
SUCCESS = "Success"
KILLED = "Killed"
ERRORED = "Errored"
DEPENDENCY_FAILED = "DependencyFailed"


def failed(exit_code):
    return {"Failed": exit_code}


def failed_to_spawn(reason):
    return {"FailedToSpawn": reason}


# Task statuses: every variant carries named fields.
def locked(previous_status):
    return {"Locked": {"previous_status": previous_status}}


def stashed(enqueue_at=None):
    return {"Stashed": {"enqueue_at": _optional_date_time(enqueue_at)}}


def queued(enqueued_at):
    return {"Queued": {"enqueued_at": date_time(enqueued_at)}}


def running(enqueued_at, start):
    return {"Running": {"enqueued_at": date_time(enqueued_at), "start": date_time(start)}}


def paused(enqueued_at, start):
    return {"Paused": {"enqueued_at": date_time(enqueued_at), "start": date_time(start)}}


def done(enqueued_at, start, end, result=SUCCESS):
    return {"Done": {"enqueued_at": date_time(enqueued_at), "start": date_time(start),
                     "end": date_time(end), "result": result}}


def task(id, status, command="true", created_at="2024-05-01T10:00:00+00:00",
         original_command=None, path="/tmp", envs=None, group=DEFAULT_GROUP,
         dependencies=(), priority=0, label=None):
    return {
        "id": id,
        "created_at": date_time(created_at),
        "original_command": command if original_command is None else original_command,
        "command": command,
        "path": str(path),
        "envs": dict(envs or {}),
        "group": group,
        "dependencies": list(dependencies),
        "priority": priority,
        "label": label,
        "status": status,
    }


def group(status="Running", parallel_tasks=1):
    return {"status": status, "parallel_tasks": parallel_tasks}


def editable_task(id, command, path="/tmp", label=None, priority=0):
    return {"id": id, "command": command, "path": str(path), "label": label,
            "priority": priority}


# Responses.
CLOSE = "Close"


def success(text):
    return {"Success": text}


def failure(text):
    return {"Failure": text}


def added_task(task_id, group_is_paused=False, enqueue_at=None):
    return {"AddedTask": {"task_id": task_id, "enqueue_at": _optional_date_time(enqueue_at),
                          "group_is_paused": group_is_paused}}


def edit(editable_tasks):
    return {"Edit": list(editable_tasks)}


def status(tasks=(), groups=None):
    """The `Status` response; the groups default to a running "default" group."""
    if groups is None:
        groups = {DEFAULT_GROUP: group()}
    return {"Status": {"tasks": {t["id"]: t for t in tasks}, "groups": dict(groups)}}


def compressed_output(output):
    """Task output (a text or bytes) as the daemon sends it: in the Snappy frame format."""
    data = output.encode() if isinstance(output, str) else bytes(output)
    return snappy_frames.encode_frames(data)


def log_entry(task, output=None, output_complete=True):
    """One task's log; `output` is the compressed output as bytes (see compressed_output)."""
    return {"task": task, "output_complete": output_complete, "output": output}


def log(entries):
    return {"Log": {entry["task"]["id"]: entry for entry in entries}}


def groups_response(groups):
    return {"Group": {"groups": dict(groups)}}


def stream(logs):
    """A piece of followed output: task id to text."""
    return {"Stream": {"logs": dict(logs)}}


def utc(*fields):
    """Shorthand for an aware UTC datetime in tests."""
    return datetime.datetime(*fields, tzinfo=datetime.timezone.utc)
