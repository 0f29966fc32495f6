"""`log` on outputs that come in one large piece: the last lines of a 1 GiB log without a line end
(progress written with carriage returns alone), as text and as JSON, against `tail -c` of the
bytes printed; every line of 64 MiB logs of short lines as JSON, whose memory must not grow with
the number of lines; and `log --full` on 100 MiB of output that arrives in one frame.

Peak memory is the maximum resident set size that GNU time reports: the kernel's own count for a
child of this process would include this process's memory. Times are CPU times; the runs
alternate in rounds and each counts with its median."""

import os
import pathlib
import statistics
import subprocess
import tempfile

from commands import World
from daemon_double import certs, messages, snappy_frames
from report import Row

TARGETS = ["kelvo"]
GNU_TIME = "/usr/bin/time"
ROUNDS = 3
LOG_SIZE = 1 << 30
LINES = 10
PROGRESS = b"".join(b"progress %5.1f%%\r" % (tenth / 10) for tenth in range(1000))
FRAME_OUTPUT_SIZE = 100 << 20
MAX_PEAK_TO_PRINTED = 1.5
MAX_TO_TAIL = 2.0
SHORT_LINES_LOG_SIZE = 64 << 20
ALL_LINES = str(2**64 - 1)
# Lines of one byte and a newline: the most lines a log of that size can hold but for empty ones.
SHORT_LINES = {"empty lines": b"\n", "lines of one byte that is not UTF-8": b"\xff\n"}
MAX_PEAK_OVER_LOG = 1.5
PEAK_ALLOWANCE = 40e6


def peak_and_cpu(command, environment=None):
    """The peak resident bytes and the CPU seconds of one run, its output dropped."""
    with tempfile.NamedTemporaryFile("r") as report:
        completed = subprocess.run([GNU_TIME, "-o", report.name, "-f", "%M %U %S", *command],
                                   env=environment, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE)
        if completed.returncode != 0:
            raise RuntimeError(f"{command} failed: {completed.stderr.decode(errors='replace')}")
        kib, user, system = report.read().split()[-3:]
    return int(kib) * 1024, float(user) + float(system)


def printed_bytes(command, environment):
    with subprocess.Popen(command, env=environment, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL) as process:
        count = sum(len(piece) for piece in iter(lambda: process.stdout.read(1 << 20), b""))
    if process.returncode != 0:
        raise RuntimeError(f"{command} failed")
    return count


def medians(runs):
    """The median peak and CPU time of each named run, the runs alternating over the rounds."""
    results = {name: [] for name in runs}
    for _ in range(ROUNDS):
        for name, (command, environment) in runs.items():
            results[name].append(peak_and_cpu(command, environment))
    return {name: (statistics.median(peak for peak, _ in values),
                   statistics.median(cpu for _, cpu in values))
            for name, values in results.items()}


def write_progress_log(path):
    with open(path, "wb") as log:
        for start in range(0, LOG_SIZE, len(PROGRESS)):
            log.write(PROGRESS[:LOG_SIZE - start])


def done_task():
    return messages.task(1, messages.done("2024-05-01T10:00:00+00:00",
                                          "2024-05-01T10:00:01+00:00",
                                          "2024-05-01T10:00:02+00:00"))


def last_lines_rows(binary, certificate, work):
    world = World(work / "log", certificate, binary,
                  {"Log": messages.log([messages.log_entry(done_task())])})
    try:
        log = world.task_log(1)
        write_progress_log(log)
        forms = {"": (), " --json": ("--json",)}
        runs, printed = {}, {}
        for form, flags in forms.items():
            command, environment = world.command("log", "--lines", LINES, *flags, 1)
            printed[form] = printed_bytes(command, environment)
            runs["kelvo", form] = command, environment
            runs["tail", form] = ["tail", "-c", str(printed[form]), str(log)], None
        measured = medians(runs)
    finally:
        world.env.stop()

    rows = []
    for form in forms:
        (peak, kelvo), (_, tail) = measured["kelvo", form], measured["tail", form]
        rows.append(Row(f"log --lines {LINES}{form}, 1 GiB log without a line end: peak memory",
                        f"{peak / 1e6:.0f} MB = {peak / printed[form]:.3f}x the "
                        f"{printed[form] / 1e6:.0f} MB printed",
                        f"<= {MAX_PEAK_TO_PRINTED}x the bytes printed",
                        peak <= MAX_PEAK_TO_PRINTED * printed[form]))
        rows.append(Row("  the same, CPU against tail -c of the bytes printed",
                        f"{kelvo:.2f} / {tail:.2f} s = {kelvo / tail:.2f}x",
                        f"<= {MAX_TO_TAIL:.0f}x", kelvo <= MAX_TO_TAIL * tail))
    return rows


def every_line_rows(binary, certificate, work):
    world = World(work / "lines", certificate, binary,
                  {"Log": messages.log([messages.log_entry(done_task())])})
    try:
        rows = []
        for what, line in SHORT_LINES.items():
            world.task_log(1).write_bytes(line * (SHORT_LINES_LOG_SIZE // len(line)))
            peak, cpu = medians({what: world.command("log", "--lines", ALL_LINES, "--json", 1)})[what]
            limit = MAX_PEAK_OVER_LOG * SHORT_LINES_LOG_SIZE + PEAK_ALLOWANCE
            rows.append(Row(f"log --lines 2^64-1 --json, 64 MiB of {what}: peak memory",
                            f"{peak / 1e6:.0f} MB, {cpu:.2f} s CPU",
                            f"<= {MAX_PEAK_OVER_LOG}x the log + {PEAK_ALLOWANCE / 1e6:.0f} MB",
                            peak <= limit))
    finally:
        world.env.stop()
    return rows


def one_frame_output():
    """Incompressible output in the daemon's Snappy frame format: every chunk is stored as it is."""
    chunk = snappy_frames.data_chunk(os.urandom(snappy_frames.MAX_CHUNK_DATA))
    return snappy_frames.stream_identifier() + chunk * (
        FRAME_OUTPUT_SIZE // snappy_frames.MAX_CHUNK_DATA)


def full_log_rows(binary, certificate, work):
    output = one_frame_output()
    world = World(work / "frame", certificate, binary,
                  {"Log": messages.log([messages.log_entry(done_task(), output)])},
                  client={"read_local_logs": False})
    try:
        peak, _ = medians({"full": world.command("log", "--full", 1)})["full"]
    finally:
        world.env.stop()
    # The decoded reply holds the output as a copy of the frame's bytes.
    return [Row("log --full, 100 MiB of output in one frame: peak memory",
                f"{peak / 1e6:.0f} MB = {peak / len(output):.2f}x the output", "-")]


def rows(build):
    binary = build.path("kelvo/kelvo")
    with tempfile.TemporaryDirectory(prefix="kelvo-bench-") as temp:
        work = pathlib.Path(temp)
        certificate = certs.make_certificate(work / "certificate")
        return [*last_lines_rows(binary, certificate, work),
                *every_line_rows(binary, certificate, work),
                *full_log_rows(binary, certificate, work)]
