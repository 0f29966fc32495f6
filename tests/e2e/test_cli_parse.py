"""The kelvo binary's own answers to its command line: help, version, usage errors."""

import os
import shutil

import pytest

from kelvo_env import posix_only

SUBCOMMANDS = [
    "add", "remove", "switch", "stash", "enqueue", "start", "restart", "pause", "kill", "send",
    "edit", "env", "group", "status", "log", "follow", "wait", "clean", "reset", "shutdown",
    "parallel", "completions",
]


def listed_commands(help_text):
    lines = help_text.split("\n")
    start = lines.index("Commands:") + 1
    names = []
    for line in lines[start:]:
        if not line.startswith("  "):
            break
        names.append(line.split()[0])
    return names


def test_version(kelvo):
    for flag in ("--version", "-V"):
        result = kelvo.run(flag, text=False)
        assert result.returncode == 0
        assert result.stdout == f"kelvo {os.environ['KELVO_VERSION']}\n".encode()
        assert result.stderr == b""


def test_help_lists_the_subcommands_in_order_without_hidden_aliases(kelvo):
    short = kelvo.run("-h", text=False)
    long = kelvo.run("--help", text=False)
    assert short.returncode == 0 and long.returncode == 0
    assert short.stderr == b"" and long.stderr == b""
    for result in (short, long):
        assert listed_commands(result.stdout.decode()) == SUBCOMMANDS + ["help"]
    for alias in (b"rm", b"re", b"fo", b"cleanup", b"clear"):
        assert b"  " + alias + b" " not in short.stdout
    assert short.stdout != long.stdout
    assert b"KELVO_CONFIG_PATH" in long.stdout and b"KELVO_CONFIG_PATH" not in short.stdout


@pytest.mark.parametrize(
    "words",
    [
        ["add", "--priority", "-5", "ls"],
        ["wait", "-s", "DONE"],
        ["clean", "-v"],
        ["shutdown", "now"],
        ["--color", "Auto"],
        pytest.param(["status", b"\xff"], marks=posix_only(
            "the command line of a Windows program is UTF-16 text, which Wine makes valid")),
    ],
)
def test_usage_errors_go_to_standard_error_with_exit_code_2(kelvo, words):
    result = kelvo.run(*words, text=False)
    assert result.returncode == 2
    assert result.stdout == b""
    assert result.stderr.startswith(b"error: ")
    assert result.stderr.endswith(b"\n\nFor more information, try '--help'.\n")


def test_usage_line_names_the_program_as_started(kelvo, tmp_path):
    # The name with its extension: a Windows program's file name has one.
    name = "other-name.exe" if kelvo.windows else "other-name"
    copy = tmp_path / name
    shutil.copy(kelvo.binary, copy)
    result = kelvo.run("switch", "1", text=False, binary=copy)
    assert result.returncode == 2
    usage = b"\nUsage: " + name.encode() + b" switch <TASK_ID_1> <TASK_ID_2>\n"
    assert usage in result.stderr.replace(b"[OPTIONS] ", b"")


def test_env_alone_shows_its_help_as_a_usage_error(kelvo):
    result = kelvo.run("env", text=False)
    assert result.returncode == 2
    assert result.stdout == b""
    assert result.stderr.startswith(b"Use this to add or remove environment variables from tasks\n")
    assert kelvo.run("env", "help").returncode == 0



DELAY_EXAMPLES = [
    "2020-04-01T18:30:00", "2020-4-1 18:2:30", "2020-4-1 5:30pm", "2020-4-1 5pm",
    "April 1 2020 18:30:00", "1 Apr 8:30pm", "4/1", "wednesday 10:30pm", "wednesday", "4 months",
    "1 week", "1days", "1d 03:00", "3h", "3600s", "0", "+60",
]


@pytest.mark.parametrize("delay", DELAY_EXAMPLES)
def test_every_delay_format_example_is_accepted(kelvo, delay):
    # Only the command line is judged here: whatever follows the parse, it is no usage error.
    result = kelvo.run("add", "-d", delay, "ls", text=False)
    assert result.returncode != 2, result.stderr
    assert b"invalid value" not in result.stderr


@pytest.mark.parametrize(
    "delay, reason",
    [
        ("xyz", b"could not parse as seconds or date expression"),
        ("2/30", b"could not parse as seconds or date expression"),
        ("9223372036854776", b"Failed to get timedelta from 9223372036854776 seconds"),
    ],
)
def test_refused_delays_are_usage_errors_with_their_reason(kelvo, delay, reason):
    result = kelvo.run("enqueue", "--delay", delay, text=False)
    assert result.returncode == 2
    assert result.stderr.startswith(b"error: invalid value '" + delay.encode() + b"' for '--delay <delay>': " + reason)
