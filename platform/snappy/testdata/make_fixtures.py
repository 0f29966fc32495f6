"""Writes the frame-format fixtures of frame_decoder_test.cpp with the daemon double's encoder.

Run with /usr/bin/python3 from the repository root. The plain data of each fixture is rebuilt by
the test from the same recipe (fixture_data.hpp), so only the encoded streams are stored.
"""

import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[3]
sys.path.insert(0, str(ROOT / "tests" / "daemon_double"))

import snappy_frames as frames  # noqa: E402


def text_lines(size: int) -> bytes:
    lines = []
    total = 0
    i = 0
    while total < size:
        line = f"line {i}: task output that repeats with a counter\n".encode()
        lines.append(line)
        total += len(line)
        i += 1
    return b"".join(lines)[:size]


def xorshift_bytes(size: int, seed: int = 2463534242) -> bytes:
    out = bytearray()
    x = seed
    for _ in range(size):
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        out.append(x & 0xFF)
    return bytes(out)


def main() -> None:
    here = pathlib.Path(__file__).resolve().parent
    small = "small text, with ünïcode and a line end\n".encode()
    fixtures = {
        "empty.sz": frames.encode_frames(b""),
        "small.sz": frames.encode_frames(small),
        "text_1mib.sz": frames.encode_frames(text_lines(1 << 20)),
        "random.sz": frames.encode_frames(xorshift_bytes(150000)),
        # Padding, a skippable reserved chunk and a repeated identifier between two data chunks.
        "interleaved.sz": frames.stream_identifier()
        + frames.data_chunk(small[:10])
        + frames.chunk(frames.PADDING, b"\0" * 7)
        + frames.chunk(0x80, b"skip me")
        + frames.stream_identifier()
        + frames.data_chunk(small[10:], compress=False),
    }
    for name, stream in fixtures.items():
        (here / name).write_bytes(stream)


if __name__ == "__main__":
    main()
