"""add, remove, kill and reset against the daemon double."""

import datetime
import os
import pathlib

import pytest

from daemon_double import messages, script


def add_request(kelvo):
    [request] = kelvo.requests()
    return request["Add"]


def test_add_sends_the_command_the_cwd_and_the_whole_environment(kelvo):
    kelvo.start_daemon({"replies": {"Add": messages.added_task(7)}})
    result = kelvo.run("add", "ls", "-la", env={"FOO": "bar"})
    assert result.returncode == 0, result.stderr
    assert result.stdout == "New task added (id 7).\n"
    request = add_request(kelvo)
    assert request["command"] == "ls -la"
    assert request["path"] == kelvo.native(pathlib.Path(os.path.realpath(kelvo.cwd)))
    assert request["envs"]["FOO"] == "bar"
    home = "USERPROFILE" if kelvo.windows else "HOME"
    assert request["envs"][home] == kelvo.native(kelvo.home)
    assert request["group"] == "default"
    assert (request["start_immediately"], request["stashed"]) == (False, False)
    assert (request["enqueue_at"], request["priority"], request["label"]) == (None, None, None)
    assert request["dependencies"] == []


def test_add_carries_every_option(kelvo):
    kelvo.start_daemon({"replies": {"Add": messages.added_task(1)}})
    result = kelvo.run("add", "-i", "-g", "build", "-a", "1", "-a", "1", "-o-5", "-l", "x",
                       "-w", ".", "--", "echo", "hi")
    assert result.returncode == 0, result.stderr
    request = add_request(kelvo)
    assert request["command"] == "echo hi"
    assert request["start_immediately"] is True
    assert request["group"] == "build"
    assert request["dependencies"] == [1, 1]
    assert request["priority"] == -5
    assert request["label"] == "x"
    # The system's own canonical form: on Windows the verbatim form of the path.
    canonical = kelvo.native(pathlib.Path(os.path.realpath(kelvo.cwd)))
    assert request["path"] == ("\\\\?\\" + canonical if kelvo.windows else canonical)


@pytest.mark.parametrize("words, posix, windows", [
    (["echo", "a b"], "echo 'a b'", 'echo "a b"'),
    (["a&b", ""], "'a&b' ''", 'a&b ""'),
    (["x!", "it's"], "'x'\\!'' 'it'\\''s'", "x! it's"),
    (["plain/word=1,2"], "plain/word=1,2", "plain/word=1,2"),
])
def test_add_escape_quotes_each_word_for_the_shell(kelvo, words, posix, windows):
    kelvo.start_daemon({"replies": {"Add": messages.added_task(1)}})
    kelvo.run("add", "--escape", "--", *words)
    assert add_request(kelvo)["command"] == (windows if kelvo.windows else posix)


def test_add_with_a_missing_working_directory_sends_nothing(kelvo):
    kelvo.start_daemon({"replies": {"Add": messages.added_task(1)}})
    result = kelvo.run("add", "-w", "/missing/dir", "ls")
    assert result.returncode == 1
    assert "Failed to canonicalize given working directory path" in result.stderr
    # The system's own wording: Windows tells a missing folder from a missing file.
    missing = "(os error 3)" if kelvo.windows else "No such file or directory (os error 2)"
    assert missing in result.stderr
    assert kelvo.requests() == []


def test_add_messages(kelvo):
    today = datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0)
    kelvo.time_zone = "UTC"
    kelvo.start_daemon({"replies": {"Add": script.queue(
        messages.added_task(3, group_is_paused=True),
        messages.added_task(4, enqueue_at="2001-02-03T04:05:06+00:00"),
        messages.added_task(5, enqueue_at=today),
        messages.added_task(6, group_is_paused=True, enqueue_at="2001-02-03T04:05:06Z"),
        messages.added_task(7, group_is_paused=True),
    )}})
    assert kelvo.run("add", "a").stdout == (
        "New task added (id 3).\nThe group of this task is currently paused!\n")
    assert kelvo.run("add", "a").stdout == (
        "New task added (id 4). It will be enqueued at 2001-02-03\n04:05:06\n")
    assert kelvo.run("add", "a").stdout == (
        f"New task added (id 5). It will be enqueued at {today:%H:%M:%S}\n")
    assert kelvo.run("add", "-p", "a").stdout == "6\n"
    following = kelvo.run("add", "--immediate", "--follow", "a")
    assert following.stdout == ""
    assert following.stderr.startswith("New task added (id 7).\n")


def test_add_failure_answer(kelvo):
    kelvo.start_daemon({"replies": {"Add": messages.failure("refused")}})
    result = kelvo.run("add", "ls")
    assert (result.returncode, result.stdout, result.stderr) == (1, "", "refused\n")


CONFIRMING = {"show_confirmation_questions": True}


@pytest.mark.parametrize("answer, sent", [
    ("y\n", True), ("Y\n", True), ("\n", True), ("y\r\n", True), ("x\nn\n", False),
    ("n\n", False), ("N\n", False), ("", False),
])
def test_remove_asks_when_configured(kelvo, answer, sent):
    kelvo.start_daemon({"default_reply": messages.success("removed")}, client=CONFIRMING)
    result = kelvo.run("remove", "3", "4", input=answer)
    assert result.stderr.startswith("You are trying to remove: task3, task4\n")
    assert kelvo.requests() == ([{"Remove": [3, 4]}] if sent else [])
    assert result.returncode == (0 if sent else 1)
    if not sent:
        assert result.stderr.endswith("Aborted!\n")


@pytest.mark.parametrize("answer, sent", [("y\n", True), ("n\n", False)])
def test_remove_asks_on_although_standard_error_takes_nothing(kelvo, answer, sent):
    kelvo.start_daemon({"default_reply": messages.success("removed")}, client=CONFIRMING)
    with open("/dev/full", "w") as full:
        result = kelvo.run("remove", "3", input=answer, stderr=full)
    prompt = "Do you want to continue [Y/n]: "
    expected = (0, prompt + "removed\n") if sent else (1, prompt)
    assert (result.returncode, result.stdout) == expected
    assert kelvo.requests() == ([{"Remove": [3]}] if sent else [])


def test_remove_without_the_setting_does_not_ask(kelvo):
    kelvo.start_daemon({"default_reply": messages.success("removed")})
    result = kelvo.run("remove", "3")
    assert (result.returncode, result.stdout) == (0, "removed\n")
    assert kelvo.requests() == [{"Remove": [3]}]


@pytest.mark.parametrize("arguments, question, expected", [
    (["-a"], "You are trying to kill: \n", {"tasks": "All", "signal": None}),
    (["-g", "build", "3"], "You are trying to kill: task3\n",
     {"tasks": {"Group": "build"}, "signal": None}),
    (["-s", "9", "1"], "You are trying to kill: task1\n",
     {"tasks": {"TaskIds": [1]}, "signal": "SigKill"}),
])
def test_kill_asks_with_the_ids_as_written(kelvo, arguments, question, expected):
    kelvo.start_daemon({"default_reply": messages.success("killed")}, client=CONFIRMING)
    result = kelvo.run("kill", *arguments, input="y\n")
    assert result.returncode == 0, result.stderr
    assert result.stderr == question
    assert kelvo.requests() == [{"Kill": expected}]


def running_state():
    at = messages.utc(2024, 5, 1, 10, 0, 0)
    return messages.status(
        tasks=[messages.task(1, messages.running(at, at), group="default"),
               messages.task(2, messages.queued(at), group="default"),
               messages.task(3, messages.paused(at, at), group="build"),
               messages.task(4, messages.done(at, at, at), group="build")],
        groups={"default": messages.group(), "build": messages.group(), "other": messages.group()})


@pytest.mark.parametrize("arguments, question, target", [
    ([], "You are trying to remove running tasks: task1, task3\n",
     {"Groups": ["build", "default", "other"]}),
    (["-g", "other"], None, {"Groups": ["other"]}),
    (["-g", "build", "--groups", "default"], "You are trying to remove running tasks: task1, task3\n",
     {"Groups": ["build", "default"]}),
    (["-f"], None, {"Groups": ["build", "default", "other"]}),
])
def test_reset_asks_about_running_and_paused_tasks(kelvo, arguments, question, target):
    kelvo.start_daemon({"replies": {"Status": running_state(),
                                    "Reset": messages.success("reset")}})
    result = kelvo.run("reset", *arguments, input="y\n")
    assert result.returncode == 0, result.stderr
    assert result.stderr == (question or "")
    assert kelvo.requests() == ["Status", {"Reset": {"target": target}}]


def test_reset_of_a_daemon_without_groups_targets_all(kelvo):
    kelvo.start_daemon({"replies": {"Status": messages.status(groups={}),
                                    "Reset": messages.success("reset")}})
    assert kelvo.run("reset").returncode == 0
    assert kelvo.requests() == ["Status", {"Reset": {"target": "All"}}]
