"""The Release build that the measurements run, and Google Benchmark runs read as JSON."""

import json
import os
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent


class BenchBuild:
    def __init__(self, directory, jobs):
        self.directory = pathlib.Path(directory)
        self.jobs = jobs

    def build(self, targets):
        """Configures the build and builds `targets`; the tools' output goes to standard error,
        so that standard output holds the table alone."""
        subprocess.run(["cmake", "-S", ROOT, "-B", self.directory, "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=Release"], check=True, stdout=sys.stderr)
        subprocess.run(["cmake", "--build", self.directory, "-j", str(self.jobs),
                        "--target", *targets], check=True, stdout=sys.stderr)

    def path(self, relative):
        return self.directory / relative

    def run_benchmark(self, binary, name_filter, env=None, min_time=0.5):
        """Runs the cases of `binary` that match `name_filter`; returns each case's JSON entry by
        name."""
        completed = subprocess.run(
            [self.path(binary), f"--benchmark_filter={name_filter}",
             f"--benchmark_min_time={min_time}", "--benchmark_format=json"],
            check=True, capture_output=True, text=True, env={**os.environ, **(env or {})})
        cases = json.loads(completed.stdout)["benchmarks"]
        for case in cases:
            if case.get("error_occurred"):
                raise RuntimeError(f"{case['name']}: {case['error_message']}")
        return {case["name"]: case for case in cases}
