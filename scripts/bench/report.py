"""The rows of the comparison table and how it prints."""

import dataclasses


@dataclasses.dataclass
class Row:
    figure: str
    measured: str
    target: str
    # None where the figure has no target, only a value to keep an eye on.
    met: bool | None = None


def print_table(rows):
    header = ("figure", "measured", "target", "met")
    cells = [header] + [(r.figure, r.measured, r.target, verdict(r.met)) for r in rows]
    widths = [max(len(line[i]) for line in cells) for i in range(len(header))]
    for n, line in enumerate(cells):
        print("| " + " | ".join(c.ljust(w) for c, w in zip(line, widths)) + " |")
        if n == 0:
            print("|" + "|".join("-" * (w + 2) for w in widths) + "|")


def verdict(met):
    return "-" if met is None else "yes" if met else "NO"
