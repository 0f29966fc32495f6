"""Shared fixtures of the end-to-end tests: the kelvo binary in an isolated world, against the
daemon double."""

import os
import pathlib
import sys

import pytest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))

from daemon_double import certs  # noqa: E402
from kelvo_env import KelvoEnvironment  # noqa: E402


@pytest.fixture(scope="session")
def certificate(tmp_path_factory):
    """The daemon's certificate for kelvo.local, made once per test session."""
    return certs.make_certificate(tmp_path_factory.mktemp("certificate"))


@pytest.fixture(scope="session")
def kelvo_binary():
    binary = os.environ.get("KELVO_BINARY")
    if not binary:
        pytest.skip("KELVO_BINARY names no kelvo binary (ctest sets it)")
    return binary


@pytest.fixture
def kelvo(tmp_path, certificate, kelvo_binary):
    """A KelvoEnvironment; start_daemon(script) starts the double and writes kelvo.yml."""
    environment = KelvoEnvironment(tmp_path, certificate, kelvo_binary)
    yield environment
    environment.stop()


@pytest.fixture
def temp_folder(kelvo, tmp_path):
    """Where kelvo makes its temporary files, and the environment that puts them there: a folder
    of the test's own through TMPDIR, or under Wine the prefix user's Temp folder (Wine sets TEMP
    and TMP itself). Whatever kelvo leaves there fails the test."""
    if kelvo.windows:
        folder, environment = kelvo.home / "Temp", {}
    else:
        folder = tmp_path / "tmp"
        environment = {"TMPDIR": str(folder)}
    folder.mkdir(exist_ok=True)
    before = set(folder.iterdir())
    yield folder, environment
    assert set(folder.iterdir()) == before, "kelvo left temporary files behind"


@pytest.fixture
def editor(kelvo, tmp_path, temp_folder):
    """Writes a fake editor that gets the edited path as its first argument and returns the
    environment that runs it: a shell script, or for kelvo.exe a batch file that cmd runs (the
    template says so: Wine has no PowerShell)."""
    _, temp_environment = temp_folder

    def make(posix, windows=None):
        if kelvo.windows:
            assert windows is not None, "the test has no editor for Windows"
            script = tmp_path / "editor.bat"
            script.write_text("@echo off\r\n" + windows.replace("\n", "\r\n") + "\r\n")
            with kelvo.config_path.open("a") as config:
                config.write("daemon:\n  shell_command: ['cmd', '/c', '{{ kelvo_command_string }}']\n")
        else:
            script = tmp_path / "editor.sh"
            script.write_text("#!/bin/sh\n" + posix + "\n")
            script.chmod(0o755)
        return {"EDITOR": kelvo.native(script), **temp_environment}

    return make
