"""Prints the performance figures of kelvo beside their targets, each measured in this run: speeds
as ratios against a peer timed on the same machine at the same time, so that the load of a shared
machine weighs on both sides alike.

Usage: compare.py [--build-dir DIR] [--jobs N]"""

import argparse
import os
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import commands  # noqa: E402
import decode  # noqa: E402
import large_outputs  # noqa: E402
from bench_build import ROOT, BenchBuild  # noqa: E402
from report import print_table  # noqa: E402

# Each section names the targets it needs and measures its rows.
SECTIONS = [decode, commands, large_outputs]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", default=ROOT / "build" / "bench")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    args = parser.parse_args()

    build = BenchBuild(args.build_dir, args.jobs)
    build.build(sorted({target for section in SECTIONS for target in section.TARGETS}))
    rows = [row for section in SECTIONS for row in section.rows(build)]
    print_table(rows)


if __name__ == "__main__":
    main()
