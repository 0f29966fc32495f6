"""wait: polling the daemon's state until the selected tasks reach the target."""

import re

import pytest

from daemon_double import messages
from daemon_double.script import queue

# The variable shortens the pause between two polls to this many seconds.
FAST = {"ZUZOVU_TEST_ENV_VARIABLE": ""}
FAST_POLL_INTERVAL = 0.25
T = "2024-05-01T10:00:00+00:00"
LINE = re.compile(r"^\d\d:\d\d:\d\d - (.*)$")

QUEUED = messages.queued(T)
RUNNING = messages.running(T, T)
PAUSED = messages.paused(T, T)
SUCCEEDED = messages.done(T, T, T)


def failed(code):
    return messages.done(T, T, T, messages.failed(code))


def state(*tasks):
    return messages.status([messages.task(*task) for task in tasks])


def run_wait(kelvo, states, *arguments):
    kelvo.start_daemon({"replies": {"Status": queue(*states)}})
    return kelvo.run("wait", *arguments, env=FAST)


def status_lines(stdout):
    lines = stdout.splitlines()
    assert all(LINE.match(line) for line in lines), stdout
    return [LINE.match(line).group(1) for line in lines]


def test_wait_follows_tasks_through_their_changes(kelvo):
    states = [
        state((1, RUNNING), (2, QUEUED), (3, RUNNING, "true", T, None, "/tmp", None, "other")),
        state((1, failed(2)), (2, RUNNING), (4, QUEUED)),
        # 1 was restarted after it finished, 4 was removed.
        state((1, RUNNING), (2, SUCCEEDED)),
    ]
    result = run_wait(kelvo, states)
    assert result.returncode == 0, result.stderr
    assert status_lines(result.stdout) == [
        "Found active Task 1 with status Running",
        "Task 1 failed with 2",
        "Task 2 changed from Queued to Running",
        "New task 4 with status Queued",
        "Task 2 succeeded with 0",
    ]
    assert result.stderr == ""
    assert kelvo.requests() == ["Status"] * 3
    # Each poll waits for the pause after the one before; a busy machine only lengthens it.
    polls = [entry.received for entry in kelvo.double.records() if entry.kind == "request"]
    assert all(later - earlier >= FAST_POLL_INTERVAL for earlier, later in zip(polls, polls[1:]))


@pytest.mark.parametrize("arguments, states, code, lines, stderr", [
    (["7"], [state((1, RUNNING))], 0, [], "No tasks found for selection TaskIds([7])\n"),
    (["-g", "build"], [state((1, RUNNING))], 0, [],
     'No tasks found for selection Group("build")\n'),
    ([], [state((1, SUCCEEDED), (2, failed(1)))], 0, [], ""),
    (["-s", "success"], [state((1, failed(1)))], 1, [], ""),
    (["-s", "running", "-a"],
     [state((1, RUNNING), (2, PAUSED, "true", T, None, "/tmp", None, "x")),
      state((1, RUNNING), (2, failed(1), "true", T, None, "/tmp", None, "x"))],
     0, ["Found active Task 1 with status Running", "Found active Task 2 with status Paused",
         "Task 2 failed with 1"], ""),
    (["-s", "queued", "3", "7"], [state((3, messages.stashed())), state((3, QUEUED))], 0,
     ["Task 3 changed from Stashed to Queued"], ""),
    (["-s", "success"], [state((1, RUNNING)), state((1, messages.done(T, T, T, messages.KILLED)))],
     1, ["Found active Task 1 with status Running", "Task 1 has been killed"], ""),
    (["-q", "-s", "success"], [state((1, RUNNING)), state((1, failed(4)))], 1, [], ""),
    (["-q", "1"], [state((1, QUEUED)), state()], 0, [], "No tasks found for selection TaskIds([1])\n"),
    ([], [state((1, QUEUED)), state((1, messages.queued("2024-05-01T11:00:00+00:00"))),
          state((1, SUCCEEDED))],
     0, ["Task 1 changed from Queued to Queued", "Task 1 succeeded with 0"], ""),
])
def test_wait_ends(kelvo, arguments, states, code, lines, stderr):
    result = run_wait(kelvo, states, *arguments)
    assert result.returncode == code, result.stderr
    assert status_lines(result.stdout) == lines
    assert result.stderr == stderr


def test_wait_reports_a_failed_poll(kelvo):
    kelvo.start_daemon({"replies": {"Status": queue(state((1, RUNNING)), messages.failure("x"))}})
    result = kelvo.run("wait", env=FAST)
    assert result.returncode == 1
    assert status_lines(result.stdout) == ["Found active Task 1 with status Running"]
    assert "The daemon could not send its state: x" in result.stderr
