"""Starts and stops the double as a child process, for Python tests."""

import pathlib
import subprocess

from daemon_double import record, script

PACKAGE = pathlib.Path(__file__).resolve().parent
PYTHON = "/usr/bin/python3"


class RunningDouble:
    """A double serving `the_script` on `host`; its files live in `directory`."""

    def __init__(self, the_script, certificate, directory, host="127.0.0.1"):
        directory = pathlib.Path(directory)
        directory.mkdir(parents=True, exist_ok=True)
        self.script_path = directory / "script.cbor"
        self.record_path = directory / "record.jsonl"
        self.record_path.touch()
        script.save(the_script, self.script_path)
        self._process = subprocess.Popen(
            [PYTHON, str(PACKAGE), "--cert", str(certificate.cert), "--key",
             str(certificate.key), "--script", str(self.script_path), "--record",
             str(self.record_path), "--host", host, "--exit-on-stdin-close"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        line = self._process.stdout.readline()
        if not line:
            self.stop()
            raise RuntimeError("the daemon double did not start")
        self.host = host
        self.port = int(line)

    def records(self):
        return record.read(self.record_path)

    def requests(self):
        return record.requests(self.record_path)

    def stop(self):
        if self._process.poll() is None:
            self._process.stdin.close()
            try:
                self._process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
