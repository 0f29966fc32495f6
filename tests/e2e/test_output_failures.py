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
])
def test_a_closed_pipe_fails_the_command(kelvo, arguments, replies, client):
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
