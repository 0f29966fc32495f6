"""completions: scripts for six shells, on standard output or as a file, without a daemon."""

import os
import shutil
import subprocess

import pytest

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
    renamed = tmp_path / "other-name"
    shutil.copyfile(kelvo.binary, renamed)
    renamed.chmod(0o755)
    reference = kelvo.run("completions", "zsh")
    kelvo.binary = str(renamed)
    result = kelvo.run("--config", tmp_path / "missing.yml", "-p", "nope", "completions", "zsh",
                       tmp_path)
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
    assert "No such file or directory (os error 2)" in result.stderr
    assert not (tmp_path / "missing").exists()


@pytest.mark.skipif(shutil.which("bash") is None, reason="needs bash")
def test_bash_script_completes_subcommands_and_option_values(kelvo, tmp_path):
    script = tmp_path / "kelvo.bash"
    kelvo.run("completions", "bash", tmp_path)
    probe = (f'source "{script}"\n'
             'COMP_WORDS=(kelvo wai); COMP_CWORD=1; _kelvo; echo "${COMPREPLY[*]}"\n'
             'COMP_WORDS=(kelvo completions p); COMP_CWORD=2; _kelvo; echo "${COMPREPLY[*]}"\n'
             'COMP_WORDS=(kelvo env un); COMP_CWORD=2; _kelvo; echo "${COMPREPLY[*]}"\n'
             'COMP_WORDS=(kelvo --color ""); COMP_CWORD=2; _kelvo; echo "${COMPREPLY[*]}"\n')
    out = subprocess.run(["bash", "-c", probe], capture_output=True, text=True, timeout=30)
    assert out.returncode == 0, out.stderr
    assert out.stdout.splitlines() == ["wait", "power-shell", "unset", "auto never always"]
