"""Runs kelvo against the daemon test double: a throw-away certificate, secret and kelvo.yml in a
temporary directory, a few commands, their output, then the double is stopped."""

import json
import os
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests"))

from daemon_double import certs, launcher, messages  # noqa: E402

AT = "2026-12-14T09:00:00+00:00"
DEMO_SCRIPT = {
    "secret": b"demo-secret\n",
    "replies": {
        "Add": messages.added_task(3),
        "Status": messages.status(
            tasks=[messages.task(1, messages.done(AT, AT, AT), command="make build"),
                   messages.task(2, messages.running(AT, AT), command="make test")],
            groups={"default": messages.group("Running", 2),
                    "nightly": messages.group("Paused", 1)}),
        "Group": messages.groups_response({"default": messages.group("Running", 2),
                                           "nightly": messages.group("Paused", 1)}),
        "Pause": messages.success("Group \"nightly\" is being paused."),
    },
}
COMMANDS = [
    ["add", "echo", "hello"],
    ["group"],
    ["pause", "-g", "nightly"],
    ["status"],
]


def main(binary):
    with tempfile.TemporaryDirectory(prefix="kelvo-demo-") as temp:
        temp = pathlib.Path(temp)
        certificate = certs.make_certificate(temp / "certs")
        (temp / "shared_secret").write_bytes(DEMO_SCRIPT["secret"])
        double = launcher.RunningDouble(DEMO_SCRIPT, certificate, temp / "double")
        try:
            config = temp / "kelvo.yml"
            shared = {"host": double.host, "port": str(double.port),
                      "kelvo_directory": str(temp), "daemon_cert": str(certificate.cert),
                      "shared_secret_path": str(temp / "shared_secret")}
            config.write_text("shared:\n" + "".join(
                f"  {key}: {json.dumps(value)}\n" for key, value in shared.items()))
            for command in COMMANDS:
                print(f"$ kelvo {' '.join(command)}", flush=True)
                subprocess.run([binary, "-c", str(config), *command], env=dict(os.environ))
                print(flush=True)
        finally:
            double.stop()


if __name__ == "__main__":
    main(sys.argv[1])
