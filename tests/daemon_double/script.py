"""What the double says, written down before a test runs.

A script is a map:

  "secret"        bytes the client must send first; any other secret closes the connection
                  (absent: every secret is taken)
  "version"       the reply to the secret (default "0.32.0"): a text or bytes go out as one
                  frame holding them unencoded; an action or a list of steps as below
  "close_at_once" true: close every connection right after accepting it, before TLS
  "tls_max_version", "tls_min_version"
                  names of ssl.TLSVersion members that bound what the double speaks
  "replies"       map from request variant ("Status", "Add", ...) to a reply
  "default_reply" the reply to a variant that "replies" does not name (absent: close)

A reply is one step, a list of steps sent in order (several responses for one request, or a
delay or a wait for a file before one; lists nest), queue(...) of replies: each request of that
variant takes the next one, and the last one stays once the others are used up, or cycle(...) of
replies: each request takes the next one, and the first comes again after the last. A step is a
response message (see messages.py), encoded as CBOR into one frame, or one of the actions made
below.
"""

import json
import pathlib
import threading

import cbor2

PROTOCOL_VERSION = "0.32.0"


def _action(name, **fields):
    return {"$action": name, **fields}


def close():
    """Close the connection without replying."""
    return _action("close")


def frame(payload):
    """One frame holding exactly these bytes."""
    return _action("frame", payload=bytes(payload))


def empty_frame():
    return frame(b"")


def garbage(payload=b"\xff\xfe\x1c"):
    """A frame whose payload is not CBOR."""
    return frame(payload)


def raw(data):
    """Bytes written as they are, outside any frame."""
    return _action("raw", data=bytes(data))


def huge_length_header(length=2**64 - 1):
    """A frame header announcing `length` bytes, none of which follow."""
    return raw(length.to_bytes(8, "big"))


def delay(seconds):
    return _action("delay", seconds=seconds)


def wait_for_file(path):
    """Go on once the file exists: the test makes it when the reply may go."""
    return _action("wait_for_file", path=str(path))


def queue(*replies):
    return {"$queue": list(replies)}


def cycle(*replies):
    return {"$cycle": list(replies)}


def is_action(step):
    return isinstance(step, dict) and "$action" in step


def save(script, path):
    """Writes the script as CBOR, the form the double reads (task ids stay integer keys)."""
    pathlib.Path(path).write_bytes(cbor2.dumps(script))


def load(path):
    """Reads a script file: CBOR, or JSON where bytes are written as {"$hex": "..."}."""
    path = pathlib.Path(path)
    if path.suffix == ".json":
        return _bytes_from_hex(json.loads(path.read_text()))
    return cbor2.loads(path.read_bytes())


def _bytes_from_hex(value):
    if isinstance(value, dict):
        if value.keys() == {"$hex"}:
            return bytes.fromhex(value["$hex"])
        return {key: _bytes_from_hex(item) for key, item in value.items()}
    if isinstance(value, list):
        return [_bytes_from_hex(item) for item in value]
    return value


class Script:
    """The script of a running double; queues advance across all connections."""

    def __init__(self, script):
        self._script = dict(script)
        self._taken = {}
        self._lock = threading.Lock()

    def __getitem__(self, key):
        return self._script[key]

    def get(self, key, default=None):
        return self._script.get(key, default)

    @property
    def version_reply(self):
        version = self._script.get("version", PROTOCOL_VERSION)
        if isinstance(version, str):
            return frame(version.encode())
        if isinstance(version, bytes):
            return frame(version)
        return version

    def reply_for(self, variant):
        """The steps that answer one request of `variant`."""
        replies = self._script.get("replies", {})
        if variant in replies:
            reply = replies[variant]
        else:
            reply = self._script.get("default_reply", close())
        if isinstance(reply, dict) and "$queue" in reply:
            entries = reply["$queue"]
            reply = entries[min(self._next_index(variant), len(entries) - 1)]
        elif isinstance(reply, dict) and "$cycle" in reply:
            entries = reply["$cycle"]
            reply = entries[self._next_index(variant) % len(entries)]
        return reply if isinstance(reply, list) else [reply]

    def _next_index(self, variant):
        """How many requests of `variant` came before this one."""
        with self._lock:
            index = self._taken.get(variant, 0)
            self._taken[variant] = index + 1
        return index
