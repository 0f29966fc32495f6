"""Whole runs of the kelvo binary against the daemon double: `status` and `status --json` at 1k,
10k and 100k tasks of the round-trip fixture, the cost of one more task in `status`, the share of
a core that `follow` takes while it waits on a running task, and `log --lines 10` on a 1 GiB log
against a 1 MiB one.

Each run counts with its CPU time. The runs of one figure alternate in rounds and each counts with
its median, so that a busy moment of the machine weighs on all of them alike."""

import contextlib
import os
import pathlib
import resource
import statistics
import subprocess
import sys
import tempfile
import time

import cbor2

from bench_build import ROOT
from report import Row

sys.path.insert(0, str(ROOT / "kelvo_lib" / "src" / "codec" / "testdata"))
sys.path.insert(0, str(ROOT / "tests"))
sys.path.insert(0, str(ROOT / "tests" / "e2e"))

import state_fixture  # noqa: E402
from daemon_double import certs, messages, script  # noqa: E402
from kelvo_env import KelvoEnvironment  # noqa: E402

TARGETS = ["kelvo"]
SIZES = (1_000, 10_000, 100_000)
PER_TASK_SIZE = 10_000
ROUNDS = 5
# The fixture's task 1 is running.
FOLLOWED_TASK = 1
FOLLOW_SETTLE_SECONDS = 2
FOLLOW_SECONDS = 10
LOG_SIZES = {"1 GiB": 1 << 30, "1 MiB": 1 << 20}
LOG_LINE = b"compiling kelvo v4.0.5 (/home/user/projects/kelvo)\n"

MAX_MICROSECONDS_PER_TASK = 8
MAX_JSON_TO_TABLE = 1.5
MAX_JSON_GROWTH = 12
MAX_FOLLOW_SHARE = 0.03
MAX_LOG_RATIO = 1.5


def status_payload(count, finished=()):
    """The Status response of the fixture's first `count` tasks, the tasks in `finished` done, in
    the fixture's groups and "default", so that an empty state shows its hint."""
    state = state_fixture.state(count)
    state["groups"]["default"] = messages.group()
    for task_id in finished:
        state["tasks"][task_id]["status"] = messages.done(
            "2024-01-01T00:00:00+00:00", "2024-01-01T00:01:00+00:00", "2024-01-01T00:02:00+00:00")
    return cbor2.dumps({"Status": state})


def status_reply(count):
    return script.frame(status_payload(count))


class World:
    """A kelvo environment of its own whose double answers with `replies`."""

    def __init__(self, root, certificate, binary, replies, **config):
        self.env = KelvoEnvironment(root, certificate, binary)
        self.env.start_daemon({"replies": replies}, **config)

    def command(self, *arguments):
        return self.env.command(*arguments), self.env.environment()

    def task_log(self, task_id):
        path = self.env.kelvo_directory / "task_logs" / f"{task_id}.log"
        path.parent.mkdir(parents=True, exist_ok=True)
        return path


def cpu_seconds_of_run(command, environment):
    """The CPU time of one run, its output dropped; a run that fails stops the measurement. The
    double that answers it is not counted, nor is waiting for the cores of a busy machine."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    completed = subprocess.run(command, env=environment, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if completed.returncode != 0:
        raise RuntimeError(f"{command} failed: {completed.stderr.decode(errors='replace')}")
    return after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime


def medians(runs):
    """The median CPU time of each named run, the runs alternating over the rounds."""
    times = {name: [] for name in runs}
    for _ in range(ROUNDS):
        for name, (command, environment) in runs.items():
            times[name].append(cpu_seconds_of_run(command, environment))
    return {name: statistics.median(values) for name, values in times.items()}


def status_rows(binary, certificate, work, stack):
    runs = {}
    for size in (0, *SIZES):
        world = World(work / f"status-{size}", certificate, binary, {"Status": status_reply(size)})
        stack.callback(world.env.stop)
        runs["table", size] = world.command("status")
        if size:
            runs["json", size] = world.command("status", "--json")
    seconds = medians(runs)

    rows = []
    for size in SIZES:
        table, json = seconds["table", size], seconds["json", size]
        rows.append(Row(f"status, {size:,} tasks, CPU", f"{table * 1e3:.0f} ms", "-"))
        rows.append(Row(f"status --json, {size:,} tasks, CPU",
                        f"{json * 1e3:.0f} ms = {json / table:.2f}x the table",
                        f"<= {MAX_JSON_TO_TABLE}x the table", json / table <= MAX_JSON_TO_TABLE))
    per_task = (seconds["table", PER_TASK_SIZE] - seconds["table", 0]) / PER_TASK_SIZE * 1e6
    rows.append(Row(f"status per task: (status {PER_TASK_SIZE:,} - empty) / {PER_TASK_SIZE:,}",
                    f"{per_task:.1f} us (empty: {seconds['table', 0] * 1e3:.0f} ms)",
                    f"<= {MAX_MICROSECONDS_PER_TASK} us", per_task <= MAX_MICROSECONDS_PER_TASK))
    growth = seconds["json", 100_000] / seconds["json", 10_000]
    rows.append(Row("status --json, 100,000 / 10,000 tasks", f"{growth:.1f}x",
                    f"<= {MAX_JSON_GROWTH}x", growth <= MAX_JSON_GROWTH))
    return rows


def cpu_seconds(pid):
    """The CPU time that process `pid` has taken so far, from /proc."""
    fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def follow_share(world):
    """The CPU time of `follow` over the wall time it waited, while its task keeps running; what it
    takes to start and to open its log is not counted. It runs pinned to one core, so that moving
    between the cores of a busy machine does not count."""
    world.task_log(FOLLOWED_TASK).write_bytes(LOG_LINE)
    command, environment = world.command("follow", FOLLOWED_TASK)
    command = ["taskset", "-c", str(max(os.sched_getaffinity(0))), *command]
    process = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL)
    try:
        time.sleep(FOLLOW_SETTLE_SECONDS)
        if process.poll() is not None:
            raise RuntimeError(f"{command} ended while its task was running")
        cpu, started = cpu_seconds(process.pid), time.perf_counter()
        time.sleep(FOLLOW_SECONDS)
        return (cpu_seconds(process.pid) - cpu) / (time.perf_counter() - started)
    finally:
        process.kill()
        process.wait()


def follow_rows(binary, certificate, work, stack):
    # The same state at every look, as while nothing else happens; and one where another task
    # ends or starts between any two looks, so that no reply repeats the one before.
    unchanged = World(work / "follow", certificate, binary, {"Status": status_reply(PER_TASK_SIZE)})
    stack.callback(unchanged.env.stop)
    changing = World(work / "follow-changing", certificate, binary, {"Status": script.cycle(
        status_reply(PER_TASK_SIZE), script.frame(status_payload(PER_TASK_SIZE, finished=[2])))})
    stack.callback(changing.env.stop)
    share, changing_share = follow_share(unchanged), follow_share(changing)
    return [Row(f"follow waiting on a running task, {PER_TASK_SIZE:,} tasks",
                f"{share * 100:.1f} % of a core over {FOLLOW_SECONDS} s",
                f"<= {MAX_FOLLOW_SHARE * 100:.0f} %", share <= MAX_FOLLOW_SHARE),
            Row("  the same, the state changing between any two looks",
                f"{changing_share * 100:.1f} % of a core over {FOLLOW_SECONDS} s", "-")]


def write_log(path, size):
    """A log of `size` bytes that ends in ordinary lines; what comes before them is a hole, which
    costs no disk."""
    tail = LOG_LINE * 100
    with open(path, "wb") as log:
        log.truncate(size - len(tail))
        log.seek(size - len(tail))
        log.write(tail)


def log_rows(binary, certificate, work, stack):
    done = messages.done("2024-05-01T10:00:00+00:00", "2024-05-01T10:00:01+00:00",
                         "2024-05-01T10:00:02+00:00")
    reply = messages.log([messages.log_entry(messages.task(1, done))])
    runs = {}
    for name, size in LOG_SIZES.items():
        world = World(work / f"log-{size}", certificate, binary, {"Log": reply})
        stack.callback(world.env.stop)
        write_log(world.task_log(1), size)
        runs[name] = world.command("log", "--lines", 10, 1)
    seconds = medians(runs)
    large, small = seconds["1 GiB"], seconds["1 MiB"]
    return [Row("log --lines 10, 1 GiB / 1 MiB log",
                f"{large * 1e3:.0f} / {small * 1e3:.0f} ms = {large / small:.2f}x",
                f"<= {MAX_LOG_RATIO}x", large / small <= MAX_LOG_RATIO)]


def rows(build):
    binary = build.path("kelvo/kelvo")
    with tempfile.TemporaryDirectory(prefix="kelvo-bench-") as temp, \
            contextlib.ExitStack() as stack:
        work = pathlib.Path(temp)
        certificate = certs.make_certificate(work / "certificate")
        return [row for measure in (status_rows, follow_rows, log_rows)
                for row in measure(binary, certificate, work, stack)]
