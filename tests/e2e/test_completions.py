"""completions: scripts for six shells, on standard output or as a file, without a daemon."""

import os
import pathlib
import shlex
import shutil
import subprocess

import pytest

from kelvo_env import KelvoEnvironment

SHELLS = [
    ("bash", "kelvo.bash"),
    ("elvish", "kelvo.elv"),
    ("fish", "kelvo.fish"),
    ("power-shell", "_kelvo.ps1"),
    ("zsh", "_kelvo"),
    ("nushell", "kelvo.nu"),
]


@pytest.mark.parametrize("shell, file_name", SHELLS)
def test_completions_write_the_same_script_to_stdout_or_a_file(kelvo, tmp_path, shell, file_name):
    printed = kelvo.run("completions", shell)
    assert printed.returncode == 0, printed.stderr
    assert printed.stderr == ""
    # Every subcommand and a nested one are offered, under the fixed program name.
    for word in ("kelvo", "wait", "completions", "verbose", "parallel", "unset"):
        assert word in printed.stdout

    directory = tmp_path / "out"
    directory.mkdir()
    (directory / file_name).write_text("old content that is longer than nothing\n" * 10000)
    written = kelvo.run("completions", shell, directory)
    assert (written.returncode, written.stdout, written.stderr) == (0, "", "")
    assert os.listdir(directory) == [file_name]
    assert (directory / file_name).read_text() == printed.stdout


def test_completions_need_no_configuration_and_ignore_another_program_name(kelvo, tmp_path):
    renamed = tmp_path / ("other-name.exe" if kelvo.windows else "other-name")
    shutil.copyfile(kelvo.binary, renamed)
    renamed.chmod(0o755)
    reference = kelvo.run("completions", "zsh")
    result = kelvo.run("--config", tmp_path / "missing.yml", "-p", "nope", "completions", "zsh",
                       tmp_path, binary=renamed)
    assert result.returncode == 0, result.stderr
    assert (tmp_path / "_kelvo").read_text() == reference.stdout
    assert "other-name" not in reference.stdout


@pytest.mark.parametrize("shell, name", [("power-shell", "PowerShell"), ("bash", "Bash"),
                                         ("nushell", "Nushell")])
def test_completions_into_a_missing_directory_fail(kelvo, tmp_path, shell, name):
    result = kelvo.run("completions", shell, tmp_path / "missing")
    assert result.returncode == 1
    assert result.stdout == ""
    assert f"Failed to generate completions for {name}" in result.stderr
    # The system's own wording: Windows tells a missing folder from a missing file.
    missing = "(os error 3)" if kelvo.windows else "No such file or directory (os error 2)"
    assert missing in result.stderr
    assert not (tmp_path / "missing").exists()


HERE = pathlib.Path(__file__).resolve().parent


@pytest.fixture(scope="module")
def scripts(kelvo_binary, certificate, tmp_path_factory):
    """The scripts for bash, zsh and fish, written once for the tests that load them."""
    directory = tmp_path_factory.mktemp("scripts")
    kelvo = KelvoEnvironment(tmp_path_factory.mktemp("writer"), certificate, kelvo_binary)
    paths = {}
    for shell in ("bash", "zsh", "fish"):
        result = kelvo.run("completions", shell, directory)
        assert result.returncode == 0, result.stderr
        paths[shell] = directory / dict(SHELLS)[shell]
    return paths


@pytest.mark.parametrize("shell, check", [
    ("bash", ["bash", "-n"]),
    ("zsh", ["zsh", "-n"]),
    ("fish", ["fish", "--no-config", "--no-execute"]),
])
def test_completion_scripts_are_valid_in_their_shell(kelvo, scripts, shell, check):
    result = subprocess.run(check + [scripts[shell]], capture_output=True,
                            text=True, timeout=60, env=kelvo.environment())
    assert (result.returncode, result.stderr) == (0, "")


def bash_offers(path, line, environment, tmp_path):
    words = line.split(" ")
    probe = (f'source "{path}"\n'
             f'COMP_WORDS=({" ".join(shlex.quote(word) for word in words)}); '
             f'COMP_CWORD={len(words) - 1}; _kelvo; printf "%s\\n" "${{COMPREPLY[@]}}"\n')
    out = subprocess.run(["bash", "--norc", "-c", probe], capture_output=True, text=True,
                         timeout=60, env=environment)
    assert out.returncode == 0, out.stderr
    return out.stdout.splitlines()


def zsh_offers(path, line, environment, tmp_path):
    words = tmp_path / "offered"
    out = subprocess.run(["zsh", "-f", HERE / "zsh_complete.zsh", path.parent, line, words],
                         capture_output=True, text=True, timeout=60, env=environment)
    assert out.returncode == 0, out.stdout + out.stderr
    return words.read_text().splitlines() if words.exists() else []


def fish_offers(path, line, environment, tmp_path):
    probe = f"source {shlex.quote(str(path))}; complete -C {shlex.quote(line)}"
    out = subprocess.run(["fish", "--no-config", "-c", probe], capture_output=True, text=True,
                         timeout=60, env=environment)
    assert out.returncode == 0, out.stderr
    return [entry.split("\t")[0] for entry in out.stdout.splitlines()]


ADD_OPTIONS = {"--after", "--delay", "--print-task-id"}

# A line as typed, the words that must be offered for it and words that must not.
REQUESTS = [
    ("kelvo wai", {"wait"}, set()),
    ("kelvo completions p", {"power-shell"}, set()),
    ("kelvo env un", {"unset"}, set()),
    ("kelvo --color ", {"auto", "never", "always"}, set()),
    ("kelvo add --", ADD_OPTIONS, {"--parallel"}),
    ("kelvo group add -", {"--parallel", "--help"}, ADD_OPTIONS),
]


@pytest.mark.parametrize("offers", [bash_offers, zsh_offers, fish_offers],
                         ids=["bash", "zsh", "fish"])
@pytest.mark.parametrize("line, offered, not_offered", REQUESTS)
def test_completion_requests_give_the_words_of_the_command_typed(kelvo, scripts, tmp_path, offers,
                                                                 line, offered, not_offered):
    path = scripts[offers.__name__.split("_")[0]]
    words = set(offers(path, line, kelvo.environment(), tmp_path))
    assert offered <= words
    assert not words & not_offered
