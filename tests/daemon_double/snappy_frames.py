"""Encoder of the Snappy frame format, for the task output that the daemon double sends.

Only the raw blocks come from the snappy module; the framing and the CRC-32C are written here so
that the client's decoder is checked against an encoder that shares no code with it.
"""

import snappy

MAX_CHUNK_DATA = 65536

COMPRESSED = 0x00
UNCOMPRESSED = 0x01
PADDING = 0xFE
STREAM_IDENTIFIER = 0xFF


def _crc32c_table():
    table = []
    for byte in range(256):
        crc = byte
        for _ in range(8):
            crc = (crc >> 1) ^ (0x82F63B78 if crc & 1 else 0)
        table.append(crc)
    return table


_TABLE = _crc32c_table()


def crc32c(data: bytes) -> int:
    crc = 0xFFFFFFFF
    for byte in data:
        crc = (crc >> 8) ^ _TABLE[(crc ^ byte) & 0xFF]
    return crc ^ 0xFFFFFFFF


def masked_crc32c(data: bytes) -> int:
    crc = crc32c(data)
    return (((crc >> 15) | (crc << 17)) + 0xA282EAD8) & 0xFFFFFFFF


def chunk(chunk_type: int, body: bytes) -> bytes:
    """One chunk: its type, its body length in three little-endian bytes, its body."""
    return bytes([chunk_type]) + len(body).to_bytes(3, "little") + body


def stream_identifier() -> bytes:
    return chunk(STREAM_IDENTIFIER, b"sNaPpY")


def data_chunk(data: bytes, compress: bool = True) -> bytes:
    """A chunk holding at most MAX_CHUNK_DATA bytes; stored as they are when compressing saves
    less than an eighth, as incompressible data would only grow."""
    if len(data) > MAX_CHUNK_DATA:
        raise ValueError(f"a chunk holds at most {MAX_CHUNK_DATA} bytes, not {len(data)}")
    checksum = masked_crc32c(data).to_bytes(4, "little")
    if compress:
        block = snappy.compress(data)
        if len(block) < len(data) - len(data) // 8:
            return chunk(COMPRESSED, checksum + block)
    return chunk(UNCOMPRESSED, checksum + data)


def encode_frames(data: bytes, compress: bool = True) -> bytes:
    """The whole stream: the stream identifier, then the data in chunks of MAX_CHUNK_DATA bytes."""
    pieces = [stream_identifier()]
    for start in range(0, len(data), MAX_CHUNK_DATA):
        pieces.append(data_chunk(data[start : start + MAX_CHUNK_DATA], compress))
    return b"".join(pieces)
