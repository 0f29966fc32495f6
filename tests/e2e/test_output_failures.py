"""Results that cannot reach standard output (a full disk, a closed pipe) end with an error
report and exit code 1, never as a silent success."""

import os

import pytest

from daemon_double import messages
from daemon_double.script import queue

T = "2024-05-01T10:00:00+00:00"
DONE = messages.task(1, messages.done(T, T, T))
DONE_STATE = messages.status([DONE])
LOG = messages.log([messages.log_entry(DONE, messages.compressed_output("output\n"))])
GROUPS = messages.groups_response({"default": messages.group()})
WAIT_STATES = queue(messages.status([messages.task(1, messages.running(T, T))]), DONE_STATE)
FAST_POLLS = {"ZUZOVU_TEST_ENV_VARIABLE": ""}
REPORT = "Failed to write to standard output"

# The command, the daemon's replies by request, and the client settings.
COMMANDS = [
    (["status"], {"Status": DONE_STATE}, {}),
    (["status", "--json"], {"Status": DONE_STATE}, {}),
    (["log", "--json"], {"Log": LOG}, {"read_local_logs": False}),
    (["group"], {"Group": GROUPS}, {}),
    (["group", "--json"], {"Group": GROUPS}, {}),
    (["wait"], {"Status": WAIT_STATES}, {}),
    (["add", "true"], {"Add": messages.added_task(3)}, {}),
    (["add", "--print-task-id", "true"], {"Add": messages.added_task(3)}, {}),
    (["start", "1"], {"Start": messages.success("Tasks are being started")}, {}),
    (["restart", "1"], {"Status": DONE_STATE, "Add": messages.added_task(2)}, {}),
    (["completions", "zsh"], {}, {}),
    (["--help"], {}, {}),
    (["--version"], {}, {}),
]


def task_log(kelvo, task_id, content):
    directory = kelvo.kelvo_directory / "task_logs"
    directory.mkdir(parents=True, exist_ok=True)
    (directory / f"{task_id}.log").write_text(content)


def run_into(kelvo, arguments, replies, client, stdout):
    kelvo.start_daemon({"replies": replies}, client=client)
    return kelvo.run(*arguments, stdout=stdout, env=FAST_POLLS)


@pytest.mark.parametrize("arguments, replies, client", COMMANDS,
                         ids=[" ".join(c[0]) for c in COMMANDS])
def test_a_full_disk_fails_the_command(kelvo, arguments, replies, client):
    with open("/dev/full", "w") as full:
        result = run_into(kelvo, arguments, replies, client, full)
    assert result.returncode == 1
    assert result.stderr.startswith("Error: ")
    assert REPORT in result.stderr
    # The system's own error: Windows words it its own way.
    error = "(os error 112)" if kelvo.windows else "No space left on device (os error 28)"
    assert error in result.stderr


@pytest.mark.parametrize("arguments, replies, client", [
    (["status"], {"Status": DONE_STATE}, {}),
    (["log", "--json"], {"Log": LOG}, {"read_local_logs": False}),
    (["log", "1"], {"Log": LOG}, {}),
])
def test_a_closed_pipe_fails_the_command(kelvo, arguments, replies, client):
    task_log(kelvo, 1, "output\n")
    reader, writer = os.pipe()
    os.close(reader)
    try:
        result = run_into(kelvo, arguments, replies, client, writer)
    finally:
        os.close(writer)
    assert result.returncode == 1
    assert REPORT in result.stderr
    if kelvo.windows:
        # Windows says the pipe is being closed (232); Wine that it is not connected (233).
        assert "(os error 232)" in result.stderr or "(os error 233)" in result.stderr
    else:
        assert "Broken pipe (os error 32)" in result.stderr


QUEUED = messages.task(2, messages.queued(T))
DONE_3 = messages.task(3, messages.done(T, T, T))
LOCAL_LOG = messages.log([messages.log_entry(DONE), messages.log_entry(QUEUED)])
TWO_LOCAL_LOGS = messages.log([messages.log_entry(DONE), messages.log_entry(DONE_3)])
LOCAL_FAILURE = "Failed reading local log file: "
REMOTE_FAILURE = "Error while parsing stdout: "
FOLLOW_FAILURE = "Kelvo: Error while flushing stdout: "

FOLLOW_REPORT = "Failed to write the followed output"

# Commands that tell a failed write of a task's output on the spot and go on, then fail: the
# message each prints, how many times, the error report, and the daemon's replies and client
# settings.
OUTPUT_COPIES = [
    (["log", "1"], LOCAL_FAILURE, 1, REPORT, {"Log": LOCAL_LOG}, {}),
    (["log", "--full", "1"], LOCAL_FAILURE, 1, REPORT, {"Log": LOCAL_LOG}, {}),
    (["log", "--lines", "2", "1"], LOCAL_FAILURE, 1, REPORT, {"Log": LOCAL_LOG}, {}),
    # One task started: the other prints nothing.
    (["log", "-a"], LOCAL_FAILURE, 1, REPORT, {"Log": LOCAL_LOG}, {}),
    (["log", "-a"], LOCAL_FAILURE, 2, REPORT, {"Log": TWO_LOCAL_LOGS}, {}),
    (["log", "--json", "1"], None, 0, REPORT, {"Log": LOCAL_LOG}, {}),
    (["log", "--json", "--full", "1"], None, 0, REPORT, {"Log": LOCAL_LOG}, {}),
    (["log", "1"], REMOTE_FAILURE, 1, REPORT, {"Log": LOG}, {"read_local_logs": False}),
    (["follow", "1"], FOLLOW_FAILURE, 1, REPORT, {"Status": DONE_STATE}, {}),
    (["follow", "1"], None, 0, FOLLOW_REPORT,
     {"Stream": [messages.stream({1: "output\n"}), messages.CLOSE]}, {"read_local_logs": False}),
]


@pytest.mark.parametrize("arguments, message, times, report, replies, client", OUTPUT_COPIES,
                         ids=[" ".join(c[0]) + (" remote" if c[5] else "") + f" {c[2]}"
                              for c in OUTPUT_COPIES])
def test_output_of_tasks_lost_on_a_full_disk_fails_the_command(kelvo, arguments, message, times,
                                                               report, replies, client):
    task_log(kelvo, 1, "output\n" * 3)
    task_log(kelvo, 3, "more output\n")
    with open("/dev/full", "w") as full:
        result = run_into(kelvo, arguments, replies, client, full)
    error = "(os error 112)" if kelvo.windows else "No space left on device (os error 28)"
    assert result.returncode == 1, result.stderr
    lines = result.stderr.splitlines()
    if message:
        told = [line for line in lines if line.startswith(message)]
        assert len(told) == times, result.stderr
        assert all(line.endswith(error) for line in told), result.stderr
    report_at = result.stderr.index("Error: ")
    assert f"0: {report}\n" in result.stderr[report_at:]
    assert error in result.stderr[report_at:]
