"""The daemon double itself: what later tests rely on when they script it."""

import socket
import ssl
import time

import cbor2
import pytest

from daemon_double import launcher, messages, script


class DoubleClient:
    """A minimal client of the double, independent of the kelvo binary."""

    def __init__(self, double, certificate):
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
        context.load_verify_locations(certificate.cert)
        self.socket = context.wrap_socket(
            socket.create_connection((double.host, double.port), timeout=10),
            server_hostname="kelvo.local")

    def send(self, payload):
        self.socket.sendall(len(payload).to_bytes(8, "big") + payload)

    def read_rest(self):
        """Everything until the double closes the connection."""
        data = b""
        while chunk := self.socket.recv(65536):
            data += chunk
        return data

    def read_exact(self, size):
        data = b""
        while len(data) < size:
            chunk = self.socket.recv(size - len(data))
            assert chunk, "the double closed the connection"
            data += chunk
        return data

    def receive(self):
        return self.read_exact(int.from_bytes(self.read_exact(8), "big"))

    def request(self, message):
        self.send(cbor2.dumps(message))
        return cbor2.loads(self.receive())


@pytest.fixture
def double(tmp_path, certificate):
    running = []

    def start(the_script):
        running.append(launcher.RunningDouble(the_script, certificate, tmp_path / "double"))
        return running[-1], DoubleClient(running[-1], certificate)

    yield start
    for each in running:
        each.stop()


def test_answers_from_the_script_and_records_every_request(double):
    state_1 = messages.status([messages.task(1, messages.queued(messages.utc(2024, 5, 1)))])
    state_2 = messages.status([messages.task(
        1, messages.done("2024-05-01T10:00:00+02:00", "2024-05-01T10:00:01+02:00",
                         "2024-05-01T10:00:02+02:00", messages.failed(3)))])
    server, client = double({
        "secret": b"abc\n",
        "replies": {
            "Status": script.queue(state_1, state_2),
            "Stream": [messages.stream({1: "out"}), messages.CLOSE],
        },
        "default_reply": messages.success("fine"),
    })
    client.send(b"abc\n")
    assert client.receive() == b"0.32.0"
    assert client.request("Status") == state_1
    assert client.request("Status") == state_2
    assert client.request("Status") == state_2, "the last state of a queue stays"
    assert client.request({"Stream": {"tasks": [1], "lines": None}}) == {
        "Stream": {"logs": {1: "out"}}}
    assert cbor2.loads(client.receive()) == "Close"
    assert client.request({"Pause": {"wait": False}}) == {"Success": "fine"}

    records = server.records()
    assert [(r.kind, r.payload.hex()) for r in records[:2]] == [
        ("secret", "6162630a"), ("request", "66537461747573")]
    assert server.requests()[-2:] == [{"Stream": {"tasks": [1], "lines": None}},
                                     {"Pause": {"wait": False}}]
    assert state_2["Status"]["tasks"][1]["status"] == {"Done": {
        "enqueued_at": "2024-05-01T10:00:00+02:00", "start": "2024-05-01T10:00:01+02:00",
        "end": "2024-05-01T10:00:02+02:00", "result": {"Failed": 3}}}


def test_a_cycle_of_replies_starts_again_after_its_last(double):
    _, client = double({"replies": {"Status": script.cycle(messages.success("a"),
                                                           messages.success("b"))}})
    client.send(b"")
    client.receive()
    answers = [client.request("Status") for _ in range(5)]
    assert answers == [messages.success(text) for text in "ababa"]


@pytest.mark.parametrize("reply, expected_bytes", [
    (script.empty_frame(), bytes(8)),
    (script.garbage(b"\xff\x00"), bytes.fromhex("0000000000000002ff00")),
    (script.huge_length_header(), b"\xff" * 8),
    (script.raw(b"\x00\x01"), b"\x00\x01"),
    (script.close(), b""),
    ([script.delay(0.3), messages.CLOSE], bytes.fromhex("000000000000000665436c6f7365")),
])
def test_actions_put_exactly_their_bytes_on_the_stream(double, reply, expected_bytes):
    _, client = double({"default_reply": [reply, script.close()]})
    client.send(b"")
    client.receive()
    started = time.monotonic()
    client.send(cbor2.dumps("Status"))
    assert client.read_rest() == expected_bytes
    if isinstance(reply, list):
        assert time.monotonic() - started >= 0.3


def test_a_reply_can_wait_for_a_file_that_the_test_makes(double, tmp_path):
    gate = tmp_path / "gate"
    _, client = double({"default_reply": [script.wait_for_file(gate), messages.success("a")]})
    client.send(b"")
    client.receive()
    client.send(cbor2.dumps("Status"))
    client.socket.settimeout(0.3)
    with pytest.raises(TimeoutError):
        client.receive()
    gate.touch()
    client.socket.settimeout(10)
    assert cbor2.loads(client.receive()) == messages.success("a")


@pytest.mark.parametrize("the_script, secret", [
    ({"secret": b"right"}, b"wrong"),
    ({"version": script.close()}, b"any"),
])
def test_handshake_can_end_the_connection(double, the_script, secret):
    server, client = double(the_script)
    client.send(secret)
    assert client.read_rest() == b""
    assert [(r.kind, r.payload) for r in server.records()] == [("secret", secret)]


def test_version_reply_may_be_any_bytes(double):
    _, client = double({"version": b"\xff\xfe"})
    client.send(b"")
    assert client.receive() == b"\xff\xfe"
