"""follow, and add --follow: tailing a local log file while asking the daemon about the task, or
printing what the daemon streams."""

import os
import select
import threading
import time

import pytest

from daemon_double import messages
from daemon_double.script import close, delay, queue

ENQUEUED = "2024-05-01T09:59:00+00:00"
START = "2024-05-01T10:00:00+00:00"
END = "2024-05-01T10:02:03+00:00"


def running(id):
    return messages.task(id, messages.running(ENQUEUED, START))


def paused(id):
    return messages.task(id, messages.paused(ENQUEUED, START))


def done(id):
    return messages.task(id, messages.done(ENQUEUED, START, END))


def queued(id):
    return messages.task(id, messages.queued(ENQUEUED))


def states(*task_lists):
    """Status replies, one per request; the last one repeats."""
    return {"replies": {"Status": queue(*(messages.status(tasks) for tasks in task_lists))}}


def log_path(kelvo, task_id):
    return kelvo.kelvo_directory / "task_logs" / f"{task_id}.log"


def write_log(kelvo, task_id, content):
    log_path(kelvo, task_id).parent.mkdir(parents=True, exist_ok=True)
    log_path(kelvo, task_id).write_text(content)


def status_requests(kelvo):
    return [request for request in kelvo.requests() if request == "Status"
            or (isinstance(request, dict) and "Status" in request)]


def when_status_requests_reach(kelvo, count, action):
    """Runs `action` in the background once the double has received `count` Status requests."""
    def watch():
        deadline = time.monotonic() + 30
        while len(status_requests(kelvo)) < count and time.monotonic() < deadline:
            time.sleep(0.02)
        action()
    thread = threading.Thread(target=watch, daemon=True)
    thread.start()
    return thread


def test_follow_prints_a_finished_tasks_log_once(kelvo):
    kelvo.start_daemon(states([done(4)]))
    write_log(kelvo, 4, "one\ntwo\nno end")
    result = kelvo.run("follow", "4")
    assert (result.returncode, result.stdout, result.stderr) == (0, "one\ntwo\nno end", "")
    assert len(status_requests(kelvo)) == 2


@pytest.mark.parametrize("lines, expected", [
    ("2", "c\nd\n"),
    ("10", "a\nb\nc\nd\n"),
    ("0", ""),
])
def test_follow_lines_starts_at_the_last_lines(kelvo, lines, expected):
    kelvo.start_daemon(states([done(4)]))
    write_log(kelvo, 4, "a\nb\nc\nd\n")
    assert kelvo.run("fo", "-l", lines, "4").stdout == expected


def test_follow_waits_for_a_queued_task_to_start(kelvo):
    kelvo.start_daemon(states([queued(2)], [running(2)], [done(2)]))
    write_log(kelvo, 2, "started\n")
    begin = time.monotonic()
    result = kelvo.run("follow", "2")
    assert (result.returncode, result.stdout) == (0, "started\n")
    assert time.monotonic() - begin >= 1
    assert len(status_requests(kelvo)) == 3


@pytest.mark.parametrize("replies, message", [
    ([[]], "Kelvo: The task to be followed doesn't exist.\n"),
    ([[queued(2)], []], "Kelvo: The task to be followed doesn't exist.\n"),
    ([[running(2)], []], "Kelvo: The followed task has been removed.\n"),
])
def test_follow_ends_with_exit_code_1_when_the_task_is_gone(kelvo, replies, message):
    kelvo.start_daemon(states(*replies))
    write_log(kelvo, 2, "partial\n")
    result = kelvo.run("follow", "2")
    assert (result.returncode, result.stderr) == (1, message)


def test_follow_shows_output_written_after_the_last_pass(kelvo):
    # The task check that sees the end is answered late; the task writes meanwhile.
    kelvo.start_daemon({"replies": {"Status": queue(
        messages.status([running(3)]), messages.status([running(3)]),
        [delay(1), messages.status([done(3)])])}})
    write_log(kelvo, 3, "first\n")
    appended = when_status_requests_reach(
        kelvo, 3, lambda: log_path(kelvo, 3).open("a").write("last words\n"))
    result = kelvo.run("follow", "3")
    appended.join()
    assert (result.returncode, result.stdout) == (0, "first\nlast words\n")


def test_follow_ends_when_the_log_file_goes_away(kelvo):
    kelvo.start_daemon(states([running(3)]))
    write_log(kelvo, 3, "first\n")
    removed = when_status_requests_reach(kelvo, 2, log_path(kelvo, 3).unlink)
    result = kelvo.run("follow", "3")
    removed.join()
    assert (result.returncode, result.stdout, result.stderr) == (
        0, "first\n", "Kelvo: Log file has gone away. Has the task been removed?\n")


def test_follow_without_a_log_file_ends_normally(kelvo):
    kelvo.start_daemon(states([done(3)]))
    result = kelvo.run("follow", "3")
    assert result.returncode == 0
    assert result.stderr.startswith("Failed to get log file handles: I/O error at path ")


@pytest.mark.parametrize("tasks, outcome", [
    ([queued(1), paused(4), done(2)], "followed 4\n"),
    ([queued(1), messages.task(2, messages.stashed())], "There are no running tasks."),
    ([running(12), done(5), paused(3)],
     "Multiple tasks are running, please select one of the following: 3, 12"),
])
def test_follow_without_an_id_picks_the_one_running_task(kelvo, tasks, outcome):
    finished = [done(task["id"]) if task["id"] == 4 else task for task in tasks]
    kelvo.start_daemon(states(tasks, tasks, finished))
    write_log(kelvo, 4, "followed 4\n")
    result = kelvo.run("follow")
    if outcome.endswith("\n"):
        assert (result.returncode, result.stdout) == (0, outcome)
    else:
        assert result.returncode == 1
        assert outcome in result.stderr


def read_until(stream, expected):
    """Reads from a pipe of a running kelvo until what came ends with `expected`, and returns it;
    the test fails when kelvo closes the pipe first, or when nothing comes for half a minute (a
    hang, which no busy machine explains)."""
    received = b""
    while not received.endswith(expected.encode()):
        ready, _, _ = select.select([stream], [], [], 30)
        assert ready, f"nothing more came after {received!r}"
        chunk = os.read(stream.fileno(), 4096)
        assert chunk, f"the pipe closed after {received!r}"
        received += chunk
    return received.decode()


def test_add_follow_shows_its_notice_and_each_piece_of_output_while_the_task_runs(kelvo):
    # The task runs until its log goes away: everything before comes while kelvo follows it.
    kelvo.start_daemon({"replies": {"Add": messages.added_task(5),
                                    "Status": messages.status([running(5)])}})
    write_log(kelvo, 5, "first\n")
    process = kelvo.start("add", "-i", "--follow", "echo")
    try:
        assert read_until(process.stderr, "\n") == "New task added (id 5).\n"
        assert read_until(process.stdout, "\n") == "first\n"
        with log_path(kelvo, 5).open("a") as log:
            log.write("second\n")
        assert read_until(process.stdout, "\n") == "second\n"
        log_path(kelvo, 5).unlink()
        stdout, stderr = process.communicate(timeout=30)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    assert (process.returncode, stdout, stderr) == (
        0, "", "Kelvo: Log file has gone away. Has the task been removed?\n")


def test_add_follow_follows_the_new_task_from_its_start(kelvo):
    kelvo.start_daemon({"replies": {"Add": messages.added_task(5, group_is_paused=True),
                                    "Status": messages.status([done(5)])}})
    write_log(kelvo, 5, "a\n" * 20)
    result = kelvo.run("add", "-i", "--follow", "echo")
    assert (result.returncode, result.stdout, result.stderr) == (
        0, "a\n" * 20, "New task added (id 5).\n")


REMOTE = {"read_local_logs": False}


def stream_reply(*steps):
    return {"replies": {"Stream": list(steps)}}


def test_follow_prints_the_daemons_stream_in_task_order(kelvo):
    kelvo.start_daemon(stream_reply(
        messages.stream({7: "seven ", 2: "two "}), messages.success("stray"),
        messages.stream({1: "last"}), messages.CLOSE), client=REMOTE)
    result = kelvo.run("follow", "-l", "3")
    assert (result.returncode, result.stdout) == (0, "two seven last")
    assert 'Received unhandled response message: Success("stray")' in result.stderr
    assert kelvo.requests() == [{"Stream": {"tasks": {"TaskIds": []}, "lines": 3}}]


@pytest.mark.parametrize("steps, code, stdout, stderr", [
    ([messages.CLOSE], 0, "", ""),
    ([messages.stream({1: "x"}), messages.failure("task 1 is gone")], 1, "x", "task 1 is gone\n"),
])
def test_follow_stream_ends_with_close_or_failure(kelvo, steps, code, stdout, stderr):
    kelvo.start_daemon(stream_reply(*steps), client=REMOTE)
    result = kelvo.run("follow", "1")
    assert (result.returncode, result.stdout, result.stderr) == (code, stdout, stderr)


def test_follow_stream_that_breaks_off_is_an_error(kelvo):
    kelvo.start_daemon(stream_reply(messages.stream({1: "x"}), close()), client=REMOTE)
    result = kelvo.run("follow", "1")
    assert (result.returncode, result.stdout) == (1, "x")
    assert result.stderr.startswith("Error: ")


def test_add_follow_streams_the_new_task_without_a_line_count(kelvo):
    kelvo.start_daemon({"replies": {"Add": messages.added_task(5),
                                    "Stream": [messages.stream({5: "hi\n"}), messages.CLOSE]}},
                       client=REMOTE)
    result = kelvo.run("add", "-i", "--follow", "echo", "hi")
    assert (result.returncode, result.stdout) == (0, "hi\n")
    assert kelvo.requests()[1] == {"Stream": {"tasks": {"TaskIds": [5]}, "lines": None}}
