"""What kelvo.exe does differently on Windows: the user's known folders and "~", the settings
search, the editor's command, where its shell is found and its quoting, environment names,
command lines beyond ASCII, the temporary folder."""

import shutil
import subprocess

import pytest

from daemon_double import messages

STATUS = {"replies": {"Status": messages.status()}}


@pytest.fixture
def kelvo(kelvo):
    if not kelvo.windows:
        pytest.skip("kelvo runs as a Windows program only under Wine")
    return kelvo


def move_daemon_files(kelvo, folder):
    """Moves the double's certificate and the secret into `folder`, as a kelvo directory holds
    them."""
    (folder / "certs").mkdir(parents=True, exist_ok=True)
    shutil.move(kelvo.cert_path, folder / "certs" / "daemon.cert")
    shutil.move(kelvo.secret_path, folder / "shared_secret")


@pytest.mark.parametrize("setting, folder", [
    # Without a setting: "kelvo" in the local application data folder.
    (None, lambda kelvo: kelvo.data_home / "kelvo"),
    # "~" is the profile folder, before a backslash or a slash.
    ("~\\kelvo-here", lambda kelvo: kelvo.home / "kelvo-here"),
    ("~/kelvo-here", lambda kelvo: kelvo.home / "kelvo-here"),
])
def test_the_kelvo_directory_lies_in_the_users_known_folders(kelvo, setting, folder):
    kelvo.start_daemon(STATUS)
    move_daemon_files(kelvo, folder(kelvo))
    shared = {"host": kelvo.double.host, "port": str(kelvo.double.port)}
    if setting is not None:
        shared["kelvo_directory"] = setting
    lines = ["shared:"] + [f"  {key}: '{value}'" for key, value in shared.items()]
    kelvo.config_path.write_text("\n".join(lines) + "\n")
    result = kelvo.run("status", "--json")
    assert result.returncode == 0, result.stderr


def test_settings_are_searched_in_the_roaming_folder_then_the_working_directory(kelvo):
    kelvo.start_daemon(STATUS)
    # The copy in the working directory names a port nothing listens on.
    kelvo.write_config(shared={"port": "1"})
    shutil.move(kelvo.config_path, kelvo.cwd / "kelvo.yml")
    kelvo.write_config()
    assert kelvo.config_path.is_relative_to(kelvo.config_home / "kelvo")
    assert kelvo.run("status", "--json").returncode == 0

    kelvo.config_path.unlink()
    result = kelvo.run("status", "--json")
    assert result.returncode == 1
    assert "Failed to connect to the daemon on 127.0.0.1:1." in result.stderr


@pytest.fixture
def recording_editor(kelvo, tmp_path, temp_folder):
    """A batch file as the editor, started through cmd (Wine has no PowerShell): it records the
    arguments that reach it and the variable KELVO_EDIT_PATH."""
    record = tmp_path / "record.txt"
    script = tmp_path / "editor.bat"
    script.write_text(f"@echo args=%*>\"{kelvo.native(record)}\"\r\n"
                      f"@echo path=%KELVO_EDIT_PATH%>>\"{kelvo.native(record)}\"\r\n")
    kelvo.start_daemon(
        {"replies": {"EditRequest": messages.edit([messages.editable_task(3, "ls")]),
                     "EditedTasks": messages.success("edited"),
                     "EditRestore": messages.success("restored")}},
        text_after="daemon:\n  shell_command: ['cmd', '/c', '{{ kelvo_command_string }}']\n")
    return {"EDITOR": kelvo.native(script)}, record


@pytest.mark.parametrize("msystem, quote", [
    (None, ""),
    # The session of a POSIX-like shell: POSIX quoting, which a backslash needs.
    ("MINGW64", "'"),
])
def test_the_editor_gets_the_path_quoted_for_the_shell_in_use(kelvo, recording_editor, msystem,
                                                              quote):
    environment, record = recording_editor
    if msystem is not None:
        environment["MSYSTEM"] = msystem
    result = kelvo.run("edit", "3", env=environment)
    assert result.returncode == 0, result.stderr
    lines = record.read_text().splitlines()
    path = lines[1].removeprefix("path=")
    assert path.startswith("C:\\") and path.endswith(".toml")
    assert lines[0] == f"args={quote}{path}{quote}"
    assert kelvo.requests()[-1] == {"EditedTasks": [messages.editable_task(3, "ls")]}


def test_the_default_template_hands_the_command_to_powershell(kelvo, recording_editor):
    environment, _ = recording_editor
    kelvo.write_config(text_after="")
    result = kelvo.run("-vv", "edit", "3", env=environment)
    rendered = next(line for line in result.stderr.splitlines()
                    if "Prepared command before spawn" in line)
    editor = environment["EDITOR"].replace("\\", "\\\\")
    assert ('"powershell" "-c" "[Console]::OutputEncoding = [Text.UTF8Encoding]::UTF8; '
            + editor + ' ') in rendered
    assert rendered.endswith('.toml"')


@pytest.mark.parametrize("template, shell", [(None, "powershell.exe"), ("cmd", "cmd.exe")])
def test_the_shell_is_never_taken_from_the_working_directory(kelvo, recording_editor, template,
                                                             shell):
    environment, record = recording_editor
    if template is None:
        kelvo.write_config(text_after="")
    # kelvo itself under the shell's name: it would refuse the shell's arguments.
    shutil.copy(kelvo.binary, kelvo.cwd / shell)
    result = kelvo.run("edit", "3", env=environment)
    assert (result.returncode, result.stdout, result.stderr) == (0, "edited\n", "")
    # Wine's PowerShell runs nothing; cmd runs the editor.
    assert record.exists() == (template == "cmd")


@pytest.mark.parametrize("name", ["KELVO_CONFIG_PATH", "kelvo_config_path", "Kelvo_Config_Path"])
def test_environment_names_match_in_any_letter_case(kelvo, name):
    kelvo.start_daemon(STATUS)
    moved = kelvo.cwd / "elsewhere.yml"
    shutil.move(kelvo.config_path, moved)
    result = kelvo.run("status", "--json", env={name: kelvo.native(moved)})
    assert result.returncode == 0, result.stderr


def test_command_lines_beyond_ascii_reach_the_daemon_unchanged(kelvo):
    kelvo.start_daemon({"replies": {"Add": messages.added_task(1)}})
    words = ["echo", "grüße", "日本語", "😀"]
    result = kelvo.run("add", *words)
    assert result.returncode == 0, result.stderr
    assert kelvo.requests()[0]["Add"]["command"] == " ".join(words)


def run_with_temporary_folder(kelvo, folder, *arguments):
    """Runs kelvo.exe with TMP and TEMP naming `folder`. Wine sets both in every program it starts
    from the host, whatever the host's environment says: cmd sets them before it starts kelvo.
    (cmd takes no quotes that Wine passes on: the paths must hold no spaces.)"""
    line = f"set TMP={folder}&& set TEMP={folder}&& {kelvo.native(kelvo.binary)} "
    return subprocess.run(["wine", "cmd", "/c", line + " ".join(arguments)], cwd=kelvo.cwd,
                          env=kelvo.environment(), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True, timeout=60)


@pytest.mark.parametrize("made, error", [
    # Wine words ERROR_FILE_NOT_FOUND "File not found.", Windows its own way.
    (lambda folder: None, "(os error 2)"),
    (lambda folder: folder.write_text(""), "(os error 267)"),
])
def test_a_temporary_folder_that_is_no_directory_is_the_systems_error(kelvo, tmp_path, made,
                                                                      error):
    kelvo.start_daemon({"replies": {"EditRequest": messages.edit([messages.editable_task(3, "a")]),
                                    "EditRestore": messages.success("restored")}})
    folder = tmp_path / "temporary"
    made(folder)
    result = run_with_temporary_folder(kelvo, kelvo.native(folder), "edit", "3")
    assert result.returncode == 1
    assert "Failed to create temporary directory for edtiting." in result.stderr
    assert error in result.stderr
    assert kelvo.requests() == [{"EditRequest": [3]}, {"EditRestore": [3]}]
