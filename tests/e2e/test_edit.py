"""edit against the daemon double, with small shell scripts as the user's editor."""

import os

import pytest

from daemon_double import messages

RESTORE_NOTICE = "Encountered an error while editing. Trying to restore the task's status.\n"


@pytest.fixture
def editor(kelvo, tmp_path):
    """Writes a fake editor (a shell script that gets the edited path as $1) and returns the
    environment that runs it with a temporary folder of the test's own."""
    temp_root = tmp_path / "tmp"
    temp_root.mkdir()

    def make(body):
        script = tmp_path / "editor.sh"
        script.write_text("#!/bin/sh\n" + body + "\n")
        script.chmod(0o755)
        return {"EDITOR": str(script), "TMPDIR": str(temp_root)}

    yield make
    assert os.listdir(temp_root) == [], "the edit left its temporary directory behind"


def edit_reply(*tasks, edited=messages.success("edited"), restored=messages.success("restored")):
    return {"replies": {"EditRequest": messages.edit(tasks), "EditedTasks": edited,
                        "EditRestore": restored}}


@pytest.mark.parametrize("mode, body, sent", [
    ("toml", "true", [messages.editable_task(10, "b", label="x", priority=-1),
                      messages.editable_task(2, "a")]),
    ("toml", 'sed -i \'s/"a"/"ls -l"/\' "$1"',
     [messages.editable_task(10, "b", label="x", priority=-1),
      messages.editable_task(2, "ls -l")]),
    ("files", 'printf "ls -l\\n" > "$1/2/command"; printf " 7 " > "$1/10/priority"',
     [messages.editable_task(2, "ls -l"), messages.editable_task(10, "b", label="x", priority=7)]),
])
def test_edit_sends_back_what_the_editor_left(kelvo, editor, mode, body, sent):
    kelvo.start_daemon(edit_reply(messages.editable_task(2, "a"),
                                  messages.editable_task(10, "b", label="x", priority=-1)),
                       client={"edit_mode": mode})
    result = kelvo.run("edit", "2", "10", env=editor(body))
    assert (result.returncode, result.stdout, result.stderr) == (0, "edited\n", "")
    assert kelvo.requests() == [{"EditRequest": [2, 10]}, {"EditedTasks": sent}]


def test_edit_of_no_tasks_still_opens_the_editor(kelvo, editor, tmp_path):
    kelvo.start_daemon(edit_reply())
    result = kelvo.run("edit", env=editor(f'test ! -s "$1" && touch {tmp_path}/opened'))
    assert result.returncode == 0, result.stderr
    assert (tmp_path / "opened").exists()
    assert kelvo.requests() == [{"EditRequest": []}, {"EditedTasks": []}]


@pytest.mark.parametrize("restored, shown", [
    (messages.success("restored"), "restored\n"),
    (messages.failure("cannot restore"), "cannot restore\n"),
    (messages.CLOSE, "Received unknown response: Close\n"),
])
def test_a_failed_edit_restores_the_tasks_the_daemon_handed_out(kelvo, editor, restored, shown):
    kelvo.start_daemon(edit_reply(messages.editable_task(3, "a"), messages.editable_task(4, "b"),
                                  restored=restored))
    result = kelvo.run("--color", "always", "edit", "5", env=editor("exit 1"))
    assert result.returncode == 1
    assert result.stdout == ""
    assert result.stderr.startswith(RESTORE_NOTICE + shown + "Error: ")
    assert "The editor exited with a non-zero code. Aborting." in result.stderr
    assert kelvo.requests() == [{"EditRequest": [5]}, {"EditRestore": [3, 4]}]


def test_an_unreadable_edit_is_restored_too(kelvo, editor):
    kelvo.start_daemon(edit_reply(messages.editable_task(3, "a")))
    result = kelvo.run("edit", "3", env=editor('printf "[3]\\nid = \\"x\\"\\n" > "$1"'))
    assert result.returncode == 1
    assert "Failed to deserialize tasks to toml:" in result.stderr
    assert "TOML parse error at line 2" in result.stderr
    assert kelvo.requests() == [{"EditRequest": [3]}, {"EditRestore": [3]}]


def test_a_failed_restore_reports_its_own_error(kelvo, editor):
    script = edit_reply(messages.editable_task(3, "a"))
    del script["replies"]["EditRestore"]  # the double closes the connection instead
    kelvo.start_daemon(script)
    result = kelvo.run("edit", "3", env=editor("exit 1"))
    assert result.returncode == 1
    assert result.stderr.startswith(RESTORE_NOTICE + "Error: ")
    assert "The editor exited" not in result.stderr


@pytest.mark.parametrize("answer, code, stdout, stderr", [
    (messages.failure("no such task"), 1, "", "no such task\n"),
    (messages.success("nothing to edit"), 0, "nothing to edit\n", ""),
])
def test_an_answer_other_than_edit_ends_without_the_editor(kelvo, editor, tmp_path, answer, code,
                                                           stdout, stderr):
    kelvo.start_daemon({"replies": {"EditRequest": answer}})
    result = kelvo.run("edit", "3", env=editor(f"touch {tmp_path}/opened"))
    assert (result.returncode, result.stdout, result.stderr) == (code, stdout, stderr)
    assert not (tmp_path / "opened").exists()
    assert kelvo.requests() == [{"EditRequest": [3]}]
