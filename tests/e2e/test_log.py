"""log, as text and as JSON, from local log files and from the daemon's compressed output."""

import json
import os
import subprocess
import sys

import pytest

from daemon_double import messages

ENQUEUED = "2024-05-01T09:59:00+00:00"
START = "2024-05-01T10:00:00+00:00"
END = "2024-05-01T10:02:03+00:00"


def done_task(id, result=messages.SUCCESS, **fields):
    return messages.task(id, messages.done(ENQUEUED, START, END, result), **fields)


def queued_task(id):
    return messages.task(id, messages.queued(ENQUEUED))


def write_log(kelvo, task_id, content):
    directory = kelvo.kelvo_directory / "task_logs"
    directory.mkdir(parents=True, exist_ok=True)
    (directory / f"{task_id}.log").write_bytes(
        content.encode() if isinstance(content, str) else content)


def numbered_lines(count):
    return "".join(f"line {n}\n" for n in range(1, count + 1))


def log_reply(*entries):
    """The Log reply; a bare task stands for an entry without output."""
    return {"replies": {"Log": messages.log(
        entry if "task" in entry else messages.log_entry(entry) for entry in entries)}}


@pytest.mark.parametrize("arguments, selection, lines", [
    ([], {"Group": "default"}, 15),
    (["--full"], {"Group": "default"}, None),
    (["-l", "3", "4", "2"], {"TaskIds": [4, 2]}, 3),
    (["-g", "build", "4"], {"Group": "build"}, 15),
    (["-a", "-g", "build"], "All", 15),
])
def test_log_request_carries_the_selection_and_the_line_count(kelvo, arguments, selection, lines):
    kelvo.start_daemon(log_reply())
    assert kelvo.run("log", *arguments).returncode == 0
    assert kelvo.requests() == [
        {"Log": {"tasks": selection, "send_logs": False, "lines": lines}}]


def test_log_asks_the_daemon_for_the_output_without_local_logs(kelvo):
    kelvo.start_daemon(log_reply(), client={"read_local_logs": False})
    kelvo.run("log", "--full")
    [request] = kelvo.requests()
    assert request["Log"]["send_logs"] is True


@pytest.mark.parametrize("arguments, message", [
    ([], "There are no finished tasks for group 'default'\n"),
    (["-g", "build"], "There are no finished tasks for group 'build'\n"),
    (["1", "2"], "There are no finished tasks for your specified ids\n"),
    (["-a"], "There are no finished tasks\n"),
])
def test_log_of_no_tasks_says_so_by_selection(kelvo, arguments, message):
    kelvo.start_daemon(log_reply())
    result = kelvo.run("log", *arguments)
    assert (result.returncode, result.stdout, result.stderr) == (0, "", message)


# Three started tasks of one log: each one's summary and heading (standard error), and its
# output (standard output), in the order they are printed.
THREE_LOGS = [
    ("┌───────────────────────────────────┐\n"
     "│ Task 3:    completed successfully │\n"
     "└───────────────────────────────────┘\n"
     "Command: ls -la                         \n"
     "   Path: /tmp                           \n"
     "  Start: Wed, 1 May 2024 12:00:00 +0200 \n"
     "    End: Wed, 1 May 2024 12:02:03 +0200 \n"
     "\noutput: (last 15 lines)\n",
     numbered_lines(40)[len(numbered_lines(25)):]),
    ("┌────────────────────────────────────┐\n"
     "│ Task 7:    failed with exit code 2 │\n"
     "└────────────────────────────────────┘\n"
     "Command: make                           \n"
     "   Path: /src                           \n"
     "  Label: nightly                        \n"
     "  Start: Wed, 1 May 2024 12:00:00 +0200 \n"
     "    End: Wed, 1 May 2024 12:02:03 +0200 \n"
     "\noutput:\n",
     numbered_lines(10)),
    ("┌────────────────────┐\n"
     "│ Task 9:    running │\n"
     "└────────────────────┘\n"
     "Command: true                           \n"
     "   Path: /tmp                           \n"
     "  Start: Wed, 1 May 2024 12:00:00 +0200 \n"
     "\noutput:\n",
     "no line end"),
]


def start_three_logs(kelvo):
    """The daemon and the log files of THREE_LOGS, with a task that has not started between."""
    kelvo.start_daemon(log_reply(
        done_task(7, messages.failed(2), command="make", path="/src", label="nightly"),
        queued_task(5),
        done_task(3, command="ls -la"),
        messages.task(9, messages.running(ENQUEUED, START)),
    ))
    write_log(kelvo, 3, numbered_lines(40))
    write_log(kelvo, 7, numbered_lines(10))
    write_log(kelvo, 9, "no line end")


def test_log_prints_started_tasks_in_id_order_with_a_separator(kelvo):
    start_three_logs(kelvo)
    result = kelvo.run("log")
    assert result.returncode == 0, result.stderr
    assert result.stdout == "\n".join(output for _, output in THREE_LOGS)
    assert result.stderr == "".join(summary for summary, _ in THREE_LOGS)


def test_log_keeps_its_streams_in_order_where_both_go_to_one_place(kelvo):
    start_three_logs(kelvo)
    result = kelvo.run("log", stderr=subprocess.STDOUT)
    assert result.returncode == 0, result.stdout
    assert result.stdout == "\n".join(summary + output for summary, output in THREE_LOGS)


def test_log_full_shows_the_whole_local_log_and_colours_when_forced(kelvo):
    kelvo.start_daemon(log_reply(done_task(1)))
    write_log(kelvo, 1, numbered_lines(40))
    result = kelvo.run("--color", "always", "log", "--full")
    assert result.stdout == numbered_lines(40)
    assert "\x1b[" in result.stderr.split("Command:")[0]
    assert "\x1b[" not in result.stderr.split("Command:")[1].split("\n\n")[0]
    assert "(last" not in result.stderr


def test_log_reports_local_log_troubles_per_task(kelvo):
    kelvo.start_daemon(log_reply(done_task(1), done_task(2), done_task(3)))
    write_log(kelvo, 2, "")
    write_log(kelvo, 3, "fine\n")
    result = kelvo.run("log")
    assert result.returncode == 0
    missing = kelvo.native(kelvo.kelvo_directory / "task_logs" / "1.log").replace("\\", "\\\\")
    # The system's own wording: on Windows only the number is the same everywhere.
    error = "(os error 2)" if kelvo.windows else "No such file or directory (os error 2)"
    assert (f'Failed to get log file handle: I/O error at path "{missing}" while getting log '
            "file handle:\n") in result.stderr
    assert error + "\n" in result.stderr
    assert result.stderr.count("output:") == 1
    assert result.stdout == "\n\nfine\n"


def test_log_prints_the_daemons_output(kelvo):
    kelvo.start_daemon(log_reply(
        messages.log_entry(done_task(1), messages.compressed_output("all of it\n")),
        messages.log_entry(done_task(2), messages.compressed_output("tail\n"),
                           output_complete=False),
        messages.log_entry(done_task(3), None),
        messages.log_entry(done_task(4), b"\xff\x06\x00\x00sNaPpY\x00\x01\x00\x00garbage"),
        messages.log_entry(done_task(5), b""),
    ), client={"read_local_logs": False})
    result = kelvo.run("log", "-l", "4")
    assert result.returncode == 0, result.stderr
    assert result.stdout == (
        "\noutput:\nall of it\n"
        "\n\noutput: (last 4 lines)\ntail\n"
        "\nLogs requested from kelvo daemon, but none received. Please report this bug.\n"
        "\n\noutput:\n"
        "\n")
    assert result.stderr.count("Error while parsing stdout: ") == 1
    assert "output:" not in result.stderr


def test_log_passes_a_failure_reply_on(kelvo):
    kelvo.start_daemon({"replies": {"Log": messages.failure("no such group")}})
    result = kelvo.run("log", "-g", "x")
    assert (result.returncode, result.stderr) == (1, "no such group\n")


def json_of(result):
    assert result.returncode == 0, result.stderr
    assert result.stderr == ""
    assert result.stdout.endswith("}\n")
    return json.loads(result.stdout)


def test_log_json_writes_every_task_in_numeric_order(kelvo):
    kelvo.start_daemon(log_reply(
        done_task(10, envs={"SECRET": "x"}), queued_task(2), done_task(3), done_task(4)))
    write_log(kelvo, 10, numbered_lines(20))
    write_log(kelvo, 2, 'say "hi" \\ back\r\n')
    write_log(kelvo, 4, b"ok\n\xff\n")
    result = kelvo.run("log", "--json")
    document = json_of(result)
    assert list(document) == ["2", "3", "4", "10"]
    assert list(document["10"]) == ["task", "output"]
    assert document["10"]["task"]["envs"] == {}
    assert document["10"]["task"]["id"] == 10
    assert document["10"]["output"] == "\n".join(f"line {n}" for n in range(6, 21))
    assert document["2"]["output"] == 'say "hi" \\ back'
    assert document["4"]["output"] == "ok\nKelvo: Failed to read line."
    assert '"output":"say \\"hi\\" \\\\ back"' in result.stdout
    assert document["3"]["output"].startswith(
        "(Kelvo error) Failed to get log file handle: I/O error at path ")


def test_log_json_full_reads_whole_files_and_refuses_invalid_text(kelvo):
    kelvo.start_daemon(log_reply(done_task(1), done_task(2)))
    write_log(kelvo, 1, numbered_lines(20))
    write_log(kelvo, 2, b"ok\n\xff\n")
    document = json_of(kelvo.run("log", "--json", "--full"))
    assert document["1"]["output"] == numbered_lines(20)
    assert document["2"]["output"] == (
        "(Kelvo error) Failed to read local log output file: stream did not contain valid UTF-8")


def test_log_json_of_no_tasks_is_an_empty_object(kelvo):
    kelvo.start_daemon(log_reply())
    result = kelvo.run("log", "--json")
    assert (result.returncode, result.stdout, result.stderr) == (0, "{}\n", "")


def test_log_json_decodes_the_daemons_output(kelvo):
    kelvo.start_daemon(log_reply(
        messages.log_entry(done_task(1), messages.compressed_output("a\nb\n")),
        messages.log_entry(done_task(2), None),
        messages.log_entry(done_task(3), b"\xff\x06\x00\x00sNaPpY\x00\x01\x00\x00garbage"),
        messages.log_entry(done_task(4), messages.compressed_output(b"\xfe")),
    ), client={"read_local_logs": False})
    document = json_of(kelvo.run("log", "--json"))
    assert [document[id]["output"] for id in ("1", "2")] == ["a\nb\n", ""]
    assert document["3"]["output"].startswith(
        "(Kelvo error) Failed to decompress remote log output: ")
    assert document["4"]["output"] == (
        "(Kelvo error) Failed to decompress remote log output: "
        "stream did not contain valid UTF-8")


# Longer than the pieces the output is read and written in, with characters split between them.
TRICKY_OUTPUT = ("plain \"quoted\" \\ back\tslash\r\n\x01\x1b[31m\x7f é 中 😀\u2028\n" * 6000)


@pytest.mark.parametrize("read_local_logs", [True, False], ids=["local", "remote"])
def test_log_json_escapes_the_output_as_the_compact_json_form(kelvo, read_local_logs):
    output = TRICKY_OUTPUT
    entry = messages.log_entry(done_task(1), messages.compressed_output(output))
    kelvo.start_daemon(log_reply(entry), client={"read_local_logs": read_local_logs})
    write_log(kelvo, 1, output)
    result = kelvo.run("log", "--json", "--full")
    assert json_of(result)["1"]["output"] == output
    escaped = json.dumps(output, ensure_ascii=False, separators=(",", ":"))
    assert result.stdout.endswith(f',"output":{escaped}}}}}\n')


def peak_memory(kelvo, *arguments):
    """kelvo's peak resident memory in bytes; a small process turns into kelvo, so that none of
    the test runner's memory is counted. Wine runs kelvo.exe in the process it was started as."""
    process = subprocess.Popen(
        [sys.executable, "-c", "import os, sys; os.execvp(sys.argv[1], sys.argv[1:])",
         *kelvo.command(*arguments)],
        cwd=kelvo.cwd, env=kelvo.environment(), stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    assert process.returncode == 0
    return usage.ru_maxrss * 1024


def test_log_json_writes_a_large_output_without_holding_it(kelvo):
    kelvo.start_daemon(log_reply(done_task(1)))
    write_log(kelvo, 1, "small\n")
    small = peak_memory(kelvo, "log", "--json", "--full")
    size = 64 << 20
    with open(kelvo.kelvo_directory / "task_logs" / "1.log", "wb") as log:
        for _ in range(size >> 20):
            log.write((b"x" * 1023 + b"\n") * 1024)
    large = peak_memory(kelvo, "log", "--json", "--full")
    assert large - small < size // 4
