"""status (and the program without a subcommand) against the daemon double."""

import json

import pytest

from daemon_double import messages


def test_empty_daemon_shows_the_default_headline_and_hint(kelvo):
    kelvo.start_daemon({"replies": {"Status": messages.status()}})
    for arguments in ((), ("status",)):
        result = kelvo.run(*arguments)
        assert result.returncode == 0, result.stderr
        assert result.stdout == ('Group "default" (1 parallel): running\n\n'
                                 "Task list is empty. Add tasks with `kelvo add -- [cmd]`\n")


@pytest.mark.parametrize("arguments, ids", [
    (("status", "--json"), ["1", "2", "3"]),
    (("status", "--json", "first", "1"), ["1"]),
    (("status", "-j", "-g", "build"), ["2", "3"]),
])
def test_json_holds_the_kept_tasks_and_every_group(kelvo, arguments, ids):
    tasks = [messages.task(1, messages.queued("2024-05-01T10:00:00+00:00")),
             messages.task(2, messages.stashed(), group="build"),
             messages.task(3, messages.stashed(), group="build")]
    groups = {"build": messages.group("Paused", 2), "default": messages.group()}
    kelvo.start_daemon({"replies": {"Status": messages.status(tasks, groups)}})
    result = kelvo.run(*arguments)
    assert result.returncode == 0, result.stderr
    assert result.stdout.endswith("}\n") and result.stdout.count("\n") == 1
    written = json.loads(result.stdout)
    assert list(written["tasks"]) == ids
    assert written["groups"] == groups


def test_unknown_group_and_bad_query(kelvo):
    kelvo.start_daemon({"replies": {"Status": messages.status()}})
    result = kelvo.run("status", "-g", "nope")
    assert (result.returncode, result.stdout) == (0, "\n")
    assert result.stderr == 'There exists no group "nope"\n'
    result = kelvo.run("status", "columns=priority")
    assert (result.returncode, result.stdout) == (1, "")
    assert "Failed to parse query" in result.stderr
