"""restart against the daemon double: which tasks, in place or as copies, and the edit step."""

import subprocess

import pytest

from daemon_double import messages

AT = messages.utc(2024, 5, 1, 10, 0, 0)


def state():
    def done(result):
        return messages.done(AT, AT, AT, result)
    return messages.status(
        tasks=[messages.task(1, done(messages.SUCCESS), command="echo one", path="/w1",
                             envs={"A": "1"}, dependencies=[7], priority=4, label="l1"),
               messages.task(2, done(messages.failed(1)), command="false"),
               messages.task(3, messages.running(AT, AT)),
               messages.task(4, done(messages.KILLED), group="build"),
               messages.task(5, done(messages.SUCCESS), group="build")],
        groups={"default": messages.group(), "build": messages.group()})


def daemon(kelvo, add_reply=None, restart_reply=None, **config):
    kelvo.start_daemon({"replies": {
        "Status": state(),
        "Add": add_reply or messages.added_task(100),
        "Restart": restart_reply or messages.success("restarted"),
    }}, **config)


def added_commands(kelvo):
    return [request["Add"]["command"] for request in kelvo.requests()[1:]]


def to_restart(id, command, path="/tmp", label=None, priority=0):
    return {"task_id": id, "original_command": command, "path": path, "label": label,
            "priority": priority}


@pytest.mark.parametrize("arguments, commands, stdout, stderr", [
    (["1", "3"], ["echo one"], "Restarted tasks: [1]\n", "Couldn't restart tasks: [3]\n"),
    (["99"], [], "", "Couldn't restart tasks: [99]\n"),
    (["2", "2", "1"], ["echo one", "false"], "Restarted tasks: [2, 2, 1]\n", ""),
    (["-a", "1"], ["false", "true"], "Restarted tasks: [2, 4]\n", ""),
    (["-g", "build"], ["true"], "Restarted tasks: [4]\n", ""),
    (["-g", "missing"], [], "", ""),
])
def test_restart_picks_finished_tasks_and_adds_copies(kelvo, arguments, commands, stdout, stderr):
    daemon(kelvo)
    result = kelvo.run("restart", *arguments)
    assert (result.returncode, result.stdout, result.stderr) == (0, stdout, stderr)
    assert kelvo.requests()[0] == "Status"
    assert added_commands(kelvo) == commands


def test_the_refused_tasks_follow_the_summary_where_both_streams_go_to_one_place(kelvo):
    daemon(kelvo)
    result = kelvo.run("restart", "1", "3", stderr=subprocess.STDOUT)
    assert result.stdout == "Restarted tasks: [1]\nCouldn't restart tasks: [3]\n"


def test_a_copy_keeps_the_task_but_its_dependencies(kelvo):
    daemon(kelvo)
    assert kelvo.run("restart", "-k", "1").returncode == 0
    assert kelvo.requests()[1] == {"Add": {
        "command": "echo one", "path": "/w1", "envs": {"A": "1"}, "start_immediately": True,
        "stashed": False, "group": "default", "enqueue_at": None, "dependencies": [],
        "priority": 4, "label": "l1"}}


@pytest.mark.parametrize("setting, arguments, in_place", [
    (False, [], False),
    (False, ["-i"], True),
    (True, [], True),
    (True, ["--not-in-place"], False),
    (False, ["-i", "--not-in-place"], False),
])
def test_in_place_restarts_send_one_restart_request(kelvo, setting, arguments, in_place):
    daemon(kelvo, client={"restart_in_place": setting})
    result = kelvo.run("restart", "-s", *arguments, "1", "2")
    assert (result.returncode, result.stdout) == (0, "Restarted tasks: [1, 2]\n")
    if in_place:
        assert kelvo.requests()[1:] == [{"Restart": {
            "tasks": [to_restart(1, "echo one", "/w1", "l1", 4), to_restart(2, "false")],
            "start_immediately": False, "stashed": True}}]
    else:
        assert added_commands(kelvo) == ["echo one", "false"]


def test_in_place_with_nothing_to_restart_still_sends_the_request(kelvo):
    daemon(kelvo)
    result = kelvo.run("restart", "-i", "99")
    assert result.returncode == 0
    assert kelvo.requests()[1:] == [{"Restart": {"tasks": [], "start_immediately": False,
                                                 "stashed": False}}]


@pytest.mark.parametrize("arguments, replies, requests_sent", [
    (["1", "2"], {"add_reply": messages.failure("queue full")}, 2),
    (["-i", "1"], {"restart_reply": messages.failure("queue full")}, 2),
])
def test_a_failure_answer_ends_the_restart_without_a_summary(kelvo, arguments, replies,
                                                             requests_sent):
    daemon(kelvo, **replies)
    result = kelvo.run("restart", *arguments)
    assert result.returncode == 1
    assert result.stdout == ""
    assert result.stderr.startswith("Error: ") and "queue full" in result.stderr
    assert len(kelvo.requests()) == requests_sent


def test_restart_needs_ids_or_a_failed_selection(kelvo):
    daemon(kelvo)
    result = kelvo.run("restart")
    assert result.returncode == 1
    assert "Please provide the ids of the tasks you want to restart." in result.stderr
    assert kelvo.requests() == ["Status"]


# The whole document that the shell form's replacements make, written by a batch file.
RESTART_TOML_IN_BATCH = """>%1 echo [1]
>>%1 echo id = 1
>>%1 echo command = 'echo one'
>>%1 echo path = '/w1'
>>%1 echo label = 'l1'
>>%1 echo priority = 4
>>%1 echo [2]
>>%1 echo id = 2
>>%1 echo command = 'true'
>>%1 echo path = '/tmp'
>>%1 echo priority = 9"""


def test_restart_with_edit_sends_the_edited_fields(kelvo, editor):
    daemon(kelvo)
    env = editor('sed -i \'s/"false"/"true"/; s/^priority = 0$/priority = 9/\' "$1"',
                 RESTART_TOML_IN_BATCH)
    result = kelvo.run("restart", "-i", "-e", "2", "1", env=env)
    assert result.returncode == 0, result.stderr
    assert kelvo.requests()[1]["Restart"]["tasks"] == [
        to_restart(1, "echo one", "/w1", "l1", 4), to_restart(2, "true", priority=9)]


def test_restart_with_edit_in_files_mode_adds_edited_copies(kelvo, editor):
    daemon(kelvo, client={"edit_mode": "files"})
    env = editor('printf "new label" > "$1/2/label"', 'echo new label> "%~1\\2\\label"')
    assert kelvo.run("restart", "-e", "2", env=env).returncode == 0
    assert kelvo.requests()[1]["Add"]["label"] == "new label"


@pytest.mark.parametrize("posix, windows, message", [
    ('sed -i "s/^id = 2$/id = 7/" "$1"', RESTART_TOML_IN_BATCH.replace("id = 2", "id = 7"),
     "Found unexpected task id during editing: 7"),
    ("exit 1", "exit /b 1", "The editor exited with a non-zero code. Aborting."),
])
def test_a_failed_edit_restarts_nothing(kelvo, editor, posix, windows, message):
    daemon(kelvo)
    result = kelvo.run("restart", "-e", "1", "2", env=editor(posix, windows))
    assert result.returncode == 1
    assert message in result.stderr
    assert result.stdout == ""
    assert kelvo.requests() == ["Status"]
