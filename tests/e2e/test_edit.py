"""edit against the daemon double, with small shell scripts as the user's editor."""

import os
import pathlib
import pty
import re
import select
import signal
import time

import pytest

from daemon_double import messages
from daemon_double.script import wait_for_file
from kelvo_env import posix_only, runs_windows_binary

# Signals, terminals and /proc: kelvo.exe meets none of them (the Windows console's own cases are
# unit tests: process_interactive_windows_test.cpp).
POSIX_ONLY = posix_only("POSIX signals and terminals")

# The signals that ask kelvo to end, and the names it gives them. Wine turns a SIGINT into the
# console's CTRL_C_EVENT for kelvo.exe (SIGTERM and SIGHUP end it at once).
END_REQUESTS = ([(signal.SIGINT, "CTRL_C_EVENT")] if runs_windows_binary() else
                [(signal.SIGTERM, "SIGTERM"), (signal.SIGHUP, "SIGHUP")])

RESTORE_NOTICE = "Encountered an error while editing. Trying to restore the task's status.\n"

# Logging of the debug event that kelvo writes as a request to end arrives that the edit holds
# off: the test learns by it that kelvo has the request before it lets the daemon's answer go.
HOLD_LOGGING = {"KELVO_LOG": "kelvo::client::commands::edit=debug", "NO_COLOR": "1"}


def edit_reply(*tasks, edited=messages.success("edited"), restored=messages.success("restored")):
    return {"replies": {"EditRequest": messages.edit(tasks), "EditedTasks": edited,
                        "EditRestore": restored}}


# The batch form writes the whole document that the shell form makes by a replacement.
EDITED_TOML_IN_BATCH = """>%1 echo [10]
>>%1 echo id = 10
>>%1 echo command = 'b'
>>%1 echo path = '/tmp'
>>%1 echo label = 'x'
>>%1 echo priority = -1
>>%1 echo [2]
>>%1 echo id = 2
>>%1 echo command = 'ls -l'
>>%1 echo path = '/tmp'
>>%1 echo priority = 0"""


@pytest.mark.parametrize("mode, posix, windows, sent", [
    ("toml", "true", "exit /b 0", [messages.editable_task(10, "b", label="x", priority=-1),
                                   messages.editable_task(2, "a")]),
    ("toml", 'sed -i \'s/"a"/"ls -l"/\' "$1"', EDITED_TOML_IN_BATCH,
     [messages.editable_task(10, "b", label="x", priority=-1),
      messages.editable_task(2, "ls -l")]),
    ("files", 'printf "ls -l\\n" > "$1/2/command"; printf " 7 " > "$1/10/priority"',
     'echo ls -l> "%~1\\2\\command"\necho  7 > "%~1\\10\\priority"',
     [messages.editable_task(2, "ls -l"), messages.editable_task(10, "b", label="x", priority=7)]),
])
def test_edit_sends_back_what_the_editor_left(kelvo, editor, mode, posix, windows, sent):
    kelvo.start_daemon(edit_reply(messages.editable_task(2, "a"),
                                  messages.editable_task(10, "b", label="x", priority=-1)),
                       client={"edit_mode": mode})
    result = kelvo.run("edit", "2", "10", env=editor(posix, windows))
    assert (result.returncode, result.stdout, result.stderr) == (0, "edited\n", "")
    assert kelvo.requests() == [{"EditRequest": [2, 10]}, {"EditedTasks": sent}]


def test_edit_of_no_tasks_still_opens_the_editor(kelvo, editor, tmp_path):
    kelvo.start_daemon(edit_reply())
    opened = kelvo.native(tmp_path / "opened")
    result = kelvo.run("edit", env=editor(f'test ! -s "$1" && touch {tmp_path}/opened',
                                          f'for %%f in (%1) do if %%~zf==0 type nul> "{opened}"'))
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
    result = kelvo.run("--color", "always", "edit", "5", env=editor("exit 1", "exit /b 1"))
    assert result.returncode == 1
    assert result.stdout == ""
    assert result.stderr.startswith(RESTORE_NOTICE + shown + "Error: ")
    assert "The editor exited with a non-zero code. Aborting." in result.stderr
    assert kelvo.requests() == [{"EditRequest": [5]}, {"EditRestore": [3, 4]}]


def test_an_unreadable_edit_is_restored_too(kelvo, editor):
    kelvo.start_daemon(edit_reply(messages.editable_task(3, "a")))
    result = kelvo.run("edit", "3", env=editor('printf "[3]\\nid = \\"x\\"\\n" > "$1"',
                                               '>%1 echo [3]\n>>%1 echo id = "x"'))
    assert result.returncode == 1
    assert "Failed to deserialize tasks to toml:" in result.stderr
    assert "TOML parse error at line 2" in result.stderr
    assert kelvo.requests() == [{"EditRequest": [3]}, {"EditRestore": [3]}]


def test_a_failed_restore_reports_its_own_error(kelvo, editor):
    script = edit_reply(messages.editable_task(3, "a"))
    del script["replies"]["EditRestore"]  # the double closes the connection instead
    kelvo.start_daemon(script)
    result = kelvo.run("edit", "3", env=editor("exit 1", "exit /b 1"))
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
    opened = kelvo.native(tmp_path / "opened")
    result = kelvo.run("edit", "3", env=editor(f"touch {tmp_path}/opened", f'type nul> "{opened}"'))
    assert (result.returncode, result.stdout, result.stderr) == (code, stdout, stderr)
    assert not (tmp_path / "opened").exists()
    assert kelvo.requests() == [{"EditRequest": [3]}]


@posix_only("TMPDIR names the temporary folder; kelvo.exe's case is in test_windows.py")
@pytest.mark.parametrize("made, error", [
    (lambda folder: None, "No such file or directory (os error 2)"),
    (lambda folder: folder.write_text(""), "Not a directory (os error 20)"),
])
def test_a_temporary_folder_that_is_no_directory_is_the_systems_error(kelvo, tmp_path, made,
                                                                      error):
    kelvo.start_daemon(edit_reply(messages.editable_task(3, "a")))
    folder = tmp_path / "temporary"
    made(folder)
    opened = tmp_path / "opened"
    result = kelvo.run("edit", "3", env={"EDITOR": f"touch {opened}", "TMPDIR": str(folder)})
    assert result.returncode == 1
    assert result.stderr.startswith(RESTORE_NOTICE + "restored\nError: ")
    assert "Failed to create temporary directory for edtiting." in result.stderr
    assert error in result.stderr
    assert not opened.exists()
    assert kelvo.requests() == [{"EditRequest": [3]}, {"EditRestore": [3]}]


# An editor that notes its process id and works until the test lets it go (or 60 s have passed).
WAITING_EDITOR = ('echo $$ > "$KELVO_TEST_DIR/editor.pid"; n=0\n'
                  'while [ ! -e "$KELVO_TEST_DIR/done" ] && [ $n -lt 1200 ]; do\n'
                  '    sleep 0.05; n=$((n + 1))\n'
                  'done')


def wait_until(condition, process, what):
    """Waits while kelvo runs until the condition holds; half a minute without it is a hang."""
    hang = time.monotonic() + 30
    while not condition():
        assert process.poll() is None, what
        if time.monotonic() > hang:
            pytest.fail(f"{what} (hung)")
        time.sleep(0.05)


@pytest.fixture
def waiting_edit(kelvo, editor, tmp_path):
    """Starts `kelvo edit 3` with an editor that waits; returns (kelvo process, editor pid)."""
    kelvo.start_daemon(edit_reply(messages.editable_task(3, "a")))
    env = editor(WAITING_EDITOR)
    env["KELVO_TEST_DIR"] = str(tmp_path)
    process = kelvo.start("edit", "3", env=env)
    pid_file = tmp_path / "editor.pid"
    wait_until(lambda: pid_file.exists() and pid_file.read_text().endswith("\n"), process,
               "the editor never started")
    yield process, int(pid_file.read_text())
    (tmp_path / "done").touch()
    if process.poll() is None:
        process.kill()
        process.wait()


def is_running(pid):
    """Whether the process exists and has not ended (an ended one may wait to be reaped)."""
    try:
        state = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[0]
    except FileNotFoundError:
        return False
    return state not in ("Z", "X")


@POSIX_ONLY
@pytest.mark.parametrize("signal_number, name", [(signal.SIGTERM, "SIGTERM"),
                                                 (signal.SIGHUP, "SIGHUP")])
def test_a_request_to_end_ends_the_editor_and_restores_the_tasks(kelvo, waiting_edit,
                                                                 signal_number, name):
    process, editor_pid = waiting_edit
    process.send_signal(signal_number)
    stdout, stderr = process.communicate(timeout=30)
    assert (process.returncode, stdout) == (1, "")
    assert stderr.startswith(RESTORE_NOTICE + "restored\nError: ")
    assert f"Interrupted by signal {name}" in stderr
    assert kelvo.requests() == [{"EditRequest": [3]}, {"EditRestore": [3]}]
    assert not is_running(editor_pid)


def gated(script, variant, gate):
    """The script with the reply to `variant` held back until the file `gate` exists."""
    script["replies"][variant] = [wait_for_file(gate), script["replies"][variant]]
    return script


def held_event(name):
    """The pattern of the debug event for the request `name` held off."""
    return (r"\d\d:\d\d:\d\d DEBUG kelvo::client::commands::edit: "
            f"Received {name}; ending once no task is locked for the edit\n")


def read_until_held(process, name):
    """Reads kelvo's standard error, for up to 30 s, until kelvo has logged that it holds the
    request `name` off; returns what it read. Wine hands a console event to kelvo.exe on a thread
    that it starts for it, some time after the signal was sent."""
    seen = b""
    deadline = time.monotonic() + 30
    while not re.search(held_event(name), seen.decode(errors="surrogateescape")):
        remaining = deadline - time.monotonic()
        assert remaining > 0, f"kelvo never held {name} off; it wrote {seen!r}"
        ready, _, _ = select.select([process.stderr], [], [], remaining)
        if ready:
            chunk = os.read(process.stderr.fileno(), 4096)
            assert chunk, f"kelvo ended without holding {name} off; it wrote {seen!r}"
            seen += chunk
    return seen.decode(errors="surrogateescape")


@pytest.mark.parametrize("signal_number, name", END_REQUESTS)
def test_a_request_to_end_before_the_tasks_arrive_restores_them_unedited(kelvo, editor, tmp_path,
                                                                        signal_number, name):
    gate = tmp_path / "gate"
    kelvo.start_daemon(gated(edit_reply(messages.editable_task(3, "a"),
                                        messages.editable_task(4, "b")), "EditRequest", gate))
    opened = kelvo.native(tmp_path / "opened")
    env = editor(f"touch {tmp_path}/opened", f'type nul> "{opened}"')
    process = kelvo.start("edit", "3", "4", env={**env, **HOLD_LOGGING})
    wait_until(lambda: kelvo.requests(), process, "kelvo never asked for the tasks")
    process.send_signal(signal_number)
    held = read_until_held(process, name)
    gate.touch()
    stdout, stderr = process.communicate(timeout=30)
    assert (process.returncode, stdout) == (1, "")
    assert re.fullmatch(held_event(name), held)
    assert stderr.startswith(RESTORE_NOTICE + "restored\nError: ")
    assert f"Interrupted by signal {name}" in stderr
    assert kelvo.requests() == [{"EditRequest": [3, 4]}, {"EditRestore": [3, 4]}]
    assert not (tmp_path / "opened").exists()


@pytest.mark.parametrize("replies, sent, waits_for_answer", [
    ({"EditRequest": messages.failure("no such task")}, [{"EditRequest": [3]}], True),
    ({"EditRequest": messages.edit([messages.editable_task(3, "a")]),
      "EditedTasks": messages.success("edited")},
     [{"EditRequest": [3]}, {"EditedTasks": [messages.editable_task(3, "a")]}], False),
], ids=["no tasks handed out", "edited tasks sent"])
def test_a_request_to_end_while_no_task_is_locked_ends_kelvo_as_usual(kelvo, editor, tmp_path,
                                                                      replies, sent,
                                                                      waits_for_answer):
    gate = tmp_path / "gate"
    kelvo.start_daemon(gated({"replies": replies}, next(iter(sent[-1])), gate))
    process = kelvo.start("edit", "3", env={**editor("true", "exit /b 0"), **HOLD_LOGGING})
    wait_until(lambda: len(kelvo.requests()) == len(sent), process, "kelvo never sent its request")
    if kelvo.windows:
        # kelvo takes a Ctrl+C that reaches it within half a second of the editor's end for the
        # editor's. The editor ended before kelvo sent its request, so a Ctrl+C sent a second
        # after the request arrived is kelvo's, however slow the machine.
        time.sleep(1)
    signal_number, name = END_REQUESTS[-1]
    process.send_signal(signal_number)
    held = ""
    if waits_for_answer:
        # Held off until the answer is in, which then shows that no task is locked.
        held = read_until_held(process, name)
        gate.touch()
    stdout, stderr = process.communicate(timeout=30)
    # The code of a process that Ctrl+C ends: Wine gives 0.
    ended_by_request = 0 if kelvo.windows else -signal_number
    assert (process.returncode, stdout) == (ended_by_request, "")
    # Once the edited tasks are sent kelvo waits for no answer; a request that comes just after
    # the sending may still find it holding requests off, and is logged before it ends kelvo.
    logged = held_event(name) if waits_for_answer else f"({held_event(name)})?"
    assert re.fullmatch(logged, held + stderr)
    assert kelvo.requests() == sent


@POSIX_ONLY
def test_keyboard_interrupts_are_left_to_the_editor(kelvo, waiting_edit, tmp_path):
    process, editor_pid = waiting_edit
    process.send_signal(signal.SIGINT)
    process.send_signal(signal.SIGQUIT)
    time.sleep(0.5)
    assert process.poll() is None and is_running(editor_pid)
    (tmp_path / "done").touch()
    stdout, stderr = process.communicate(timeout=30)
    assert (process.returncode, stdout, stderr) == (0, "edited\n", "")
    assert kelvo.requests() == [{"EditRequest": [3]}, {"EditedTasks": [messages.editable_task(3, "a")]}]


def run_in_terminal(kelvo, env, keys_when_started, started_file, timeout=30):
    """Runs `kelvo edit 3` as the only job of a fresh terminal; once `started_file` exists the
    keys are typed. Returns kelvo's exit code and everything the terminal showed."""
    pid, terminal = pty.fork()
    if pid == 0:  # the child: kelvo, leading the terminal's session and its foreground group
        try:
            os.chdir(kelvo.cwd)
            os.execve(kelvo.binary, [kelvo.binary, "edit", "3"], kelvo.environment(env))
        finally:  # never back into the test runner, of which the child is a copy
            os._exit(127)
    shown = b""
    typed = False
    deadline = time.monotonic() + timeout
    try:
        while time.monotonic() < deadline:
            if not typed and started_file.exists():
                for key in keys_when_started:
                    os.write(terminal, key)
                    time.sleep(0.3)
                typed = True
            ready, _, _ = select.select([terminal], [], [], 0.05)
            if ready:
                try:
                    chunk = os.read(terminal, 4096)
                except OSError:  # the terminal is gone with its last user
                    chunk = b""
                if not chunk:
                    break
                shown += chunk
        else:
            os.kill(pid, signal.SIGKILL)
        _, status = os.waitpid(pid, 0)
    finally:
        os.close(terminal)
    return os.waitstatus_to_exitcode(status), shown.decode(errors="replace")


@POSIX_ONLY
@pytest.mark.parametrize("keys", [[], [b"\x1a"]], ids=["typing", "stopped and typing"])
def test_the_editor_has_the_terminal_to_itself(kelvo, editor, tmp_path, keys):
    kelvo.start_daemon(edit_reply(messages.editable_task(3, "a")))
    env = editor('echo $$ > "$KELVO_TEST_DIR/editor.pid"\n'
                 'IFS= read -r line && printf "%s" "$line" > "$KELVO_TEST_DIR/typed"')
    env["KELVO_TEST_DIR"] = str(tmp_path)
    code, shown = run_in_terminal(kelvo, env, keys + [b"hello\n"], tmp_path / "editor.pid")
    assert code == 0, shown
    assert (tmp_path / "typed").read_text() == "hello"
    assert "edited" in shown
    assert kelvo.requests() == [{"EditRequest": [3]},
                                {"EditedTasks": [messages.editable_task(3, "a")]}]


def test_the_editor_has_kelvos_standard_streams(kelvo, editor):
    kelvo.start_daemon(edit_reply(messages.editable_task(3, "a")))
    result = kelvo.run("edit", "3", input="typed\n",
                       env=editor('read -r line; echo "got $line"; echo "to error" >&2',
                                  "set /p line=\necho got %line%\necho to error>&2"))
    assert (result.returncode, result.stdout, result.stderr) == (0, "got typed\nedited\n",
                                                                 "to error\n")


# Lists the descriptors it was started with; the one it reads the list through is closed by the
# time it looks.
DESCRIPTOR_LISTER = """import os
print(*sorted(int(fd) for fd in os.listdir("/proc/self/fd")
              if os.path.lexists(f"/proc/self/fd/{fd}")))
"""


@posix_only("/proc")
def test_the_editor_gets_the_standard_streams_and_no_other_descriptor(kelvo, editor, tmp_path):
    kelvo.start_daemon(edit_reply(messages.editable_task(3, "a")))
    lister = tmp_path / "list_descriptors.py"
    lister.write_text(DESCRIPTOR_LISTER)
    result = kelvo.run("edit", "3",
                       env=editor(f'/usr/bin/python3 "{lister}" > "{tmp_path}/descriptors"'))
    assert result.returncode == 0, result.stderr
    assert (tmp_path / "descriptors").read_text() == "0 1 2\n"
