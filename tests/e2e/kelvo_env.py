"""An isolated world for one run of the kelvo binary: its own home, XDG folders, working
directory, time zone, configuration, certificate and secret, and a daemon double to talk to."""

import json
import os
import pathlib
import shutil
import subprocess

from daemon_double import launcher

TIME_ZONE = "Europe/Berlin"
DEFAULT_SECRET = b"kelvo-test-secret\n"


def _yaml_scalar(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, int):
        return str(value)
    # A JSON string is a valid double-quoted YAML scalar.
    return json.dumps(str(value))


class KelvoEnvironment:
    def __init__(self, root, certificate, binary):
        root = pathlib.Path(root)
        self.binary = binary
        self.certificate = certificate
        self.home = root / "home"
        self.config_home = root / "config"
        self.data_home = root / "data"
        self.cwd = root / "work"
        self.kelvo_directory = root / "kelvo"
        self.double_directory = root / "double"
        for directory in (self.home, self.config_home, self.data_home, self.cwd,
                          self.kelvo_directory):
            directory.mkdir(parents=True, exist_ok=True)
        self.config_path = self.config_home / "kelvo" / "kelvo.yml"
        self.cert_path = self.kelvo_directory / "certs" / "daemon.cert"
        self.secret_path = self.kelvo_directory / "shared_secret"
        self.time_zone = TIME_ZONE
        self.double = None

    def environment(self, extra=None):
        """The child's whole environment: nothing leaks in from the test runner's."""
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": str(self.home),
            "XDG_CONFIG_HOME": str(self.config_home),
            "XDG_DATA_HOME": str(self.data_home),
            "TZ": self.time_zone,
            "LANG": "C.UTF-8",
        }
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            if name in os.environ:
                env[name] = os.environ[name]
        env.update(extra or {})
        return env

    def write_config(self, shared=None, client=None, text_after=""):
        """Writes kelvo.yml in the XDG configuration folder, pointing at this world's files."""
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
        lines = ["shared:"] + [f"  {key}: {_yaml_scalar(value)}"
                               for key, value in shared_settings.items()]
        if client:
            lines += ["client:"] + [f"  {key}: {_yaml_scalar(value)}"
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

    def run(self, *arguments, input=None, env=None, timeout=60, text=True, stdout=subprocess.PIPE):
        """Runs kelvo with `arguments`; returns the CompletedProcess (stdout, stderr, returncode).

        `stdout` may name another destination for standard output (a file object, a descriptor)."""
        return subprocess.run(
            [self.binary, *map(str, arguments)], cwd=self.cwd, env=self.environment(env),
            input=input, stdout=stdout, stderr=subprocess.PIPE, timeout=timeout, text=text,
            errors="surrogateescape" if text else None)

    def start(self, *arguments, env=None):
        """Starts kelvo with `arguments` and returns the Popen; its output streams are pipes."""
        return subprocess.Popen(
            [self.binary, *map(str, arguments)], cwd=self.cwd, env=self.environment(env),
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
            errors="surrogateescape")

    def requests(self):
        """The decoded requests the double has received so far."""
        return self.double.requests() if self.double else []

    def stop(self):
        if self.double is not None:
            self.double.stop()
