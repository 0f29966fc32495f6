"""An isolated world for one run of the kelvo binary: its own home, configuration and data
folders, working directory, time zone, configuration, certificate and secret, and a daemon double
to talk to.

The binary is either a native one or kelvo.exe, which runs under Wine in the prefix that
WINEPREFIX names (scripts/with-wine-prefix makes one per test run). There, the folders kelvo
looks in are the known folders of the prefix's user, and kelvo is handed Windows paths."""

import json
import os
import pathlib
import shutil
import subprocess

import pytest

from daemon_double import launcher

TIME_ZONE = "Europe/Berlin"
DEFAULT_SECRET = b"kelvo-test-secret\n"


class NativePlatform:
    """A binary of the host: XDG folders of the test's own, paths as they are."""

    windows = False

    def __init__(self, root):
        self.home = root / "home"
        self.config_home = root / "config"
        self.data_home = root / "data"

    def command(self, binary):
        return [binary]

    def path(self, path):
        return str(path)

    def environment(self):
        return {
            "HOME": str(self.home),
            "XDG_CONFIG_HOME": str(self.config_home),
            "XDG_DATA_HOME": str(self.data_home),
        }

    def clear_folders(self):
        pass


class WinePlatform:
    """A Windows binary under Wine: the prefix user's profile, roaming and local application data
    folders, Windows paths (drive C: is the prefix's drive_c, drive Z: the host's root). The
    folders are shared by the tests of a run, so kelvo's own folders in them are cleared around
    each test."""

    windows = True

    def __init__(self, root):
        prefix = os.environ.get("WINEPREFIX")
        if not prefix:
            raise RuntimeError("kelvo.exe runs under Wine: WINEPREFIX names no prefix "
                               "(scripts/with-wine-prefix makes one)")
        self.drive_c = pathlib.Path(prefix) / "drive_c"
        users = [user for user in (self.drive_c / "users").iterdir() if user.name != "Public"]
        if len(users) != 1:
            raise RuntimeError(f"the Wine prefix {prefix} has no single user profile: {users}")
        self.home = users[0]
        self.config_home = self.home / "AppData" / "Roaming"
        self.data_home = self.home / "AppData" / "Local"

    def command(self, binary):
        return ["wine", binary]

    def path(self, path):
        path = pathlib.PurePosixPath(path)
        if not path.is_absolute():
            return str(pathlib.PureWindowsPath(path))
        if path.is_relative_to(self.drive_c):
            return str(pathlib.PureWindowsPath("C:\\", path.relative_to(self.drive_c)))
        return "Z:" + str(pathlib.PureWindowsPath(path))

    def environment(self):
        wine = {name: value for name, value in os.environ.items() if name.startswith("WINE")}
        return {"HOME": str(self.home), **wine}

    def clear_folders(self):
        for folder in (self.config_home, self.data_home):
            shutil.rmtree(folder / "kelvo", ignore_errors=True)


def is_windows_binary(binary):
    return str(binary).lower().endswith(".exe")


def runs_windows_binary():
    """Whether this run tests kelvo.exe (for marks that are decided before any test runs)."""
    return is_windows_binary(os.environ.get("KELVO_BINARY", ""))


def posix_only(reason):
    """Marks a test that kelvo.exe cannot take part in, and why."""
    return pytest.mark.skipif(runs_windows_binary(), reason=reason)


def platform_of(binary, root):
    """The platform that runs `binary`: Wine for a Windows program, else the host."""
    platform = WinePlatform if is_windows_binary(binary) else NativePlatform
    return platform(root)


class KelvoEnvironment:
    def __init__(self, root, certificate, binary):
        root = pathlib.Path(root)
        self.binary = binary
        self.certificate = certificate
        self.platform = platform_of(binary, root)
        self.windows = self.platform.windows
        self.home = self.platform.home
        self.config_home = self.platform.config_home
        self.data_home = self.platform.data_home
        self.cwd = root / "work"
        self.kelvo_directory = root / "kelvo"
        self.double_directory = root / "double"
        self.platform.clear_folders()
        for directory in (self.home, self.config_home, self.data_home, self.cwd,
                          self.kelvo_directory):
            directory.mkdir(parents=True, exist_ok=True)
        self.config_path = self.config_home / "kelvo" / "kelvo.yml"
        self.cert_path = self.kelvo_directory / "certs" / "daemon.cert"
        self.secret_path = self.kelvo_directory / "shared_secret"
        self.time_zone = TIME_ZONE
        self.double = None

    def native(self, path):
        """`path` as kelvo sees it: a Windows path for kelvo.exe."""
        return self.platform.path(path)

    def environment(self, extra=None):
        """The child's whole environment: nothing leaks in from the test runner's."""
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            **self.platform.environment(),
            "TZ": self.time_zone,
            "LANG": "C.UTF-8",
        }
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            if name in os.environ:
                env[name] = os.environ[name]
        env.update(extra or {})
        return env

    def _yaml_scalar(self, value):
        if isinstance(value, bool):
            return "true" if value else "false"
        if isinstance(value, int):
            return str(value)
        if isinstance(value, pathlib.PurePath):
            value = self.native(value)
        # A JSON string is a valid double-quoted YAML scalar.
        return json.dumps(str(value))

    def write_config(self, shared=None, client=None, text_after=""):
        """Writes kelvo.yml in the folder kelvo searches first, pointing at this world's files."""
        shared_settings = {
            "host": "127.0.0.1",
            "port": "6924",
            "kelvo_directory": self.kelvo_directory,
            "daemon_cert": self.cert_path,
            "shared_secret_path": self.secret_path,
        }
        if self.double is not None:
            shared_settings.update(host=self.double.host, port=str(self.double.port))
        shared_settings.update(shared or {})
        lines = ["shared:"] + [f"  {key}: {self._yaml_scalar(value)}"
                               for key, value in shared_settings.items()]
        if client:
            lines += ["client:"] + [f"  {key}: {self._yaml_scalar(value)}"
                                    for key, value in client.items()]
        self.config_path.parent.mkdir(parents=True, exist_ok=True)
        self.config_path.write_text("\n".join(lines) + "\n" + text_after)

    def start_daemon(self, script=None, secret=DEFAULT_SECRET, host="127.0.0.1",
                     check_secret=True, **config):
        """Starts the double and writes the certificate, the secret and kelvo.yml to match.

        `config` goes to write_config (shared=..., client=...)."""
        if self.double is not None:
            raise RuntimeError("one daemon double per test")
        script = dict(script or {})
        if check_secret:
            script.setdefault("secret", secret)
        self.cert_path.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(self.certificate.cert, self.cert_path)
        self.secret_path.write_bytes(secret)
        self.double = launcher.RunningDouble(script, self.certificate, self.double_directory,
                                             host=host)
        self.write_config(**config)
        return self.double

    def command(self, *arguments, binary=None):
        """The command line that runs kelvo (or a copy of it, `binary`) with `arguments`; paths
        are given in kelvo's form, bytes as they are."""
        def word(argument):
            if isinstance(argument, pathlib.PurePath):
                return self.native(argument)
            return argument if isinstance(argument, bytes) else str(argument)
        return [*self.platform.command(str(binary or self.binary)), *map(word, arguments)]

    def run(self, *arguments, input=None, env=None, timeout=60, text=True, stdout=subprocess.PIPE,
            stderr=subprocess.PIPE, binary=None):
        """Runs kelvo with `arguments`; returns the CompletedProcess (stdout, stderr, returncode).

        `stdout` may name another destination for standard output (a file object, a descriptor);
        `stderr` may be subprocess.STDOUT, which puts both streams into `stdout` as they come."""
        return subprocess.run(
            self.command(*arguments, binary=binary), cwd=self.cwd, env=self.environment(env),
            input=input,
            stdout=stdout, stderr=stderr, timeout=timeout, text=text,
            errors="surrogateescape" if text else None)

    def start(self, *arguments, env=None):
        """Starts kelvo with `arguments` and returns the Popen; its output streams are pipes."""
        return subprocess.Popen(
            self.command(*arguments), cwd=self.cwd, env=self.environment(env),
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
            errors="surrogateescape")

    def requests(self):
        """The decoded requests the double has received so far."""
        return self.double.requests() if self.double else []

    def stop(self):
        if self.double is not None:
            self.double.stop()
        self.platform.clear_folders()
