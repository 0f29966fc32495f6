"""The double's record of what clients sent: one JSON line per secret and per request.

Each line holds the connection number, the kind ("secret" or "request"), the payload in hex, the
time the double received it (time.monotonic(), in seconds: differences between lines are what
count) and, for requests, the request's variant and its decoded form (bytes as {"$hex": ...}, keys
as text) for people reading the file. Tests read it back with read(), which decodes the hex again
so that nothing is lost on the way through JSON.
"""

import dataclasses
import json
import threading
import time

import cbor2


@dataclasses.dataclass(frozen=True)
class Entry:
    connection: int
    kind: str
    payload: bytes
    received: float

    @property
    def request(self):
        """The cbor2-decoded request."""
        return cbor2.loads(self.payload)


def variant_of(request):
    """The name of an externally tagged request: the text itself or the single key."""
    if isinstance(request, str):
        return request
    if isinstance(request, dict) and len(request) == 1:
        name = next(iter(request))
        if isinstance(name, str):
            return name
    return None


def read(path):
    entries = []
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            fields = json.loads(line)
            entries.append(Entry(connection=fields["connection"], kind=fields["kind"],
                                 payload=bytes.fromhex(fields["hex"]),
                                 received=fields["received"]))
    return entries


def requests(path):
    """The decoded requests, in the order they arrived."""
    return [entry.request for entry in read(path) if entry.kind == "request"]


class Recorder:
    def __init__(self, path):
        self._file = open(path, "a", encoding="utf-8")
        self._lock = threading.Lock()

    def secret(self, connection, payload):
        self._write({"connection": connection, "kind": "secret", "hex": payload.hex(),
                     "received": time.monotonic()})

    def request(self, connection, payload):
        """Records the request and returns its variant (None when it does not decode)."""
        fields = {"connection": connection, "kind": "request", "hex": payload.hex(),
                  "received": time.monotonic()}
        try:
            decoded = cbor2.loads(payload)
        except Exception as error:  # a broken request is recorded, not fatal
            fields["error"] = str(error)
            decoded = None
        else:
            fields["variant"] = variant_of(decoded)
            fields["decoded"] = _readable(decoded)
        self._write(fields)
        return fields.get("variant")

    def _write(self, fields):
        with self._lock:
            self._file.write(json.dumps(fields) + "\n")
            self._file.flush()


def _readable(value):
    if isinstance(value, bytes):
        return {"$hex": value.hex()}
    if isinstance(value, dict):
        return {str(key): _readable(item) for key, item in value.items()}
    if isinstance(value, (list, tuple)):
        return [_readable(item) for item in value]
    if isinstance(value, (str, int, float, bool)) or value is None:
        return value
    return repr(value)
