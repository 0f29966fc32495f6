"""Decoding a Status response of 10,000 tasks: kelvo against cbor2.loads on the same bytes, with
the 2 environment variables of the round-trip fixture and with the 40 of an everyday shell; the
decode's peak memory against the payload's size, and its allocations per task. Both sides are
timed in CPU time, which waiting for the cores of a busy machine does not lengthen."""

import gc
import sys
import time

import cbor2

from bench_build import ROOT
from report import Row

sys.path.insert(0, str(ROOT / "kelvo_lib" / "src" / "codec" / "testdata"))

import state_fixture  # noqa: E402

TARGETS = ["kelvo_lib_bench"]
TASKS = 10_000
ROUNDS = 5
LOADS_PER_ROUND = 5
MIN_SPEED = 150e6
MIN_RATIO = 3.0
MAX_PEAK_TO_PAYLOAD = 3.0

# What a task added from an interactive shell carries besides the fixture's INDEX and PATH.
SHELL_ENVIRONMENT = {
    "HOME": "/home/user",
    "USER": "user",
    "LOGNAME": "user",
    "SHELL": "/bin/bash",
    "HOSTNAME": "build-01",
    "TERM": "xterm-256color",
    "COLORTERM": "truecolor",
    "LANG": "en_US.UTF-8",
    "LANGUAGE": "en_US:en",
    "LC_CTYPE": "en_US.UTF-8",
    "OLDPWD": "/home/user",
    "SHLVL": "2",
    "EDITOR": "vim",
    "VISUAL": "vim",
    "PAGER": "less",
    "LESS": "-FRX",
    "MAIL": "/var/mail/user",
    "MANPATH": "/usr/local/man:/usr/local/share/man:/usr/share/man",
    "XDG_RUNTIME_DIR": "/run/user/1000",
    "XDG_SESSION_ID": "42",
    "XDG_SESSION_TYPE": "tty",
    "XDG_SESSION_CLASS": "user",
    "XDG_DATA_DIRS": "/usr/local/share:/usr/share",
    "XDG_CONFIG_DIRS": "/etc/xdg",
    "DBUS_SESSION_BUS_ADDRESS": "unix:path=/run/user/1000/bus",
    "SSH_AUTH_SOCK": "/tmp/ssh-XXXXb9Qm1c/agent.20931",
    "SSH_CONNECTION": "192.0.2.10 52514 192.0.2.20 22",
    "SSH_CLIENT": "192.0.2.10 52514 22",
    "SSH_TTY": "/dev/pts/3",
    "GPG_TTY": "/dev/pts/3",
    "TMUX": "/tmp/tmux-1000/default,20977,0",
    "TMUX_PANE": "%4",
    "HISTSIZE": "10000",
    "HISTFILESIZE": "20000",
    "HISTCONTROL": "ignoreboth:erasedups",
    "GOPATH": "/home/user/go",
    "JAVA_HOME": "/usr/lib/jvm/java-17-openjdk-amd64",
    "LS_COLORS": "rs=0:di=01;34:ln=01;36:mh=00:pi=40;33:so=01;35:do=01;35:bd=40;33;01:"
                 "cd=40;33;01:or=40;31;01:mi=00:su=37;41:sg=30;43:ca=00:tw=30;42:ow=34;42:"
                 "st=37;44:ex=01;32:*.tar=01;31:*.tgz=01;31:*.zip=01;31:*.gz=01;31",
}


def status_payload(extra_envs):
    """A Status response of the fixture's tasks, their environments extended by `extra_envs`."""
    state = state_fixture.state(TASKS)
    for task in state["tasks"].values():
        task["envs"].update(extra_envs)
    return cbor2.dumps({"Status": state})


def cbor2_seconds(payload):
    """The CPU time of the fastest of a few cbor2.loads calls, with the garbage collector off as
    timeit has it."""
    gc.disable()
    try:
        best = float("inf")
        for _ in range(LOADS_PER_ROUND):
            start = time.process_time()
            cbor2.loads(payload)
            best = min(best, time.process_time() - start)
        return best
    finally:
        gc.enable()


def rows(build):
    directory = build.path("payloads")
    directory.mkdir(parents=True, exist_ok=True)
    cases = []
    for envs, extra in ((2, {}), (40, SHELL_ENVIRONMENT)):
        payload = status_payload(extra)
        path = directory / f"status-{TASKS}-tasks-{envs}-envs.cbor"
        path.write_bytes(payload)
        cases.append((envs, payload, path))

    kelvo = {}
    peer = {}
    env = {"KELVO_BENCH_PAYLOADS": ":".join(str(path) for _, _, path in cases)}
    # Rounds alternate the two sides, so that a busy moment of the machine weighs on both alike.
    for _ in range(ROUNDS):
        results = build.run_benchmark("kelvo_lib/kelvo_lib_bench", "BM_DecodeStatusFile/", env)
        for envs, payload, path in cases:
            result = results[f"BM_DecodeStatusFile/{path.name}"]
            best = kelvo.get(envs)
            if best is None or result["cpu_time"] < best["cpu_time"]:
                kelvo[envs] = result
            peer[envs] = min(peer.get(envs, float("inf")), cbor2_seconds(payload))

    table = []
    for envs, payload, _ in cases:
        seconds = kelvo[envs]["cpu_time"] / 1e3  # the case reports milliseconds
        speed = len(payload) / seconds
        ratio = peer[envs] / seconds
        table.append(Row(
            f"decode {TASKS:,} tasks, {envs} envs each ({len(payload) / 1e6:.1f} MB)",
            f"{speed / 1e6:.0f} MB/s, {seconds / TASKS * 1e6:.2f} us/task; "
            f"{ratio:.1f}x cbor2.loads ({len(payload) / peer[envs] / 1e6:.0f} MB/s)",
            f">= {MIN_SPEED / 1e6:.0f} MB/s and >= {MIN_RATIO:.0f}x cbor2.loads",
            speed >= MIN_SPEED and ratio >= MIN_RATIO))
    for envs, _, _ in cases:
        peak = kelvo[envs]["peak_to_payload"]
        table.append(Row(f"decode peak memory / payload, {envs} envs", f"{peak:.2f}x",
                         f"< {MAX_PEAK_TO_PAYLOAD:.0f}x", peak < MAX_PEAK_TO_PAYLOAD))
    for envs, _, _ in cases:
        table.append(Row(f"decode allocations per task, {envs} envs",
                         f"{kelvo[envs]['allocations_per_task']:.1f}", "-"))
    return table
