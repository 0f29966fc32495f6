"""The double's TLS server: one thread per connection, each driven by the shared script."""

import argparse
import os
import socket
import ssl
import sys
import threading
import time

import cbor2

from daemon_double import record, script

HEADER_SIZE = 8


class ConnectionClosed(Exception):
    pass


def tls_context(certificate, key, the_script):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    # Clients may drop the connection without a close notification.
    context.options |= ssl.OP_IGNORE_UNEXPECTED_EOF
    maximum = the_script.get("tls_max_version")
    minimum = the_script.get("tls_min_version")
    if maximum is not None:
        context.maximum_version = ssl.TLSVersion[maximum]
        if context.maximum_version < ssl.TLSVersion.TLSv1_2:
            # Old protocol versions are off at the default security level.
            context.minimum_version = ssl.TLSVersion.TLSv1
            context.set_ciphers("DEFAULT:@SECLEVEL=0")
    if minimum is not None:
        context.minimum_version = ssl.TLSVersion[minimum]
    return context


def read_exact(connection, size):
    data = bytearray()
    while len(data) < size:
        chunk = connection.recv(size - len(data))
        if not chunk:
            raise ConnectionClosed()
        data += chunk
    return bytes(data)


def read_frame(connection):
    length = int.from_bytes(read_exact(connection, HEADER_SIZE), "big")
    return read_exact(connection, length)


def send_frame(connection, payload):
    connection.sendall(len(payload).to_bytes(HEADER_SIZE, "big") + payload)


def perform(connection, steps):
    """Sends the steps of one reply; False when the connection is to be closed."""
    for step in steps:
        if isinstance(step, list):
            if not perform(connection, step):
                return False
        elif not script.is_action(step):
            send_frame(connection, cbor2.dumps(step))
        elif step["$action"] == "close":
            return False
        elif step["$action"] == "frame":
            send_frame(connection, step["payload"])
        elif step["$action"] == "raw":
            connection.sendall(step["data"])
        elif step["$action"] == "delay":
            time.sleep(step["seconds"])
        elif step["$action"] == "wait_for_file":
            while not os.path.exists(step["path"]):
                time.sleep(0.02)
        else:
            raise ValueError(f"unknown action {step['$action']!r}")
    return True


def converse(connection, number, the_script, recorder):
    secret = read_frame(connection)
    recorder.secret(number, secret)
    expected = the_script.get("secret")
    if expected is not None and secret != expected:
        return
    if not perform(connection, [the_script.version_reply]):
        return
    while True:
        variant = recorder.request(number, read_frame(connection))
        if not perform(connection, the_script.reply_for(variant)):
            return


def close_gently(connection):
    """Sends the end of stream first so that unread client bytes do not turn it into a reset."""
    try:
        connection.shutdown(socket.SHUT_WR)
        connection.settimeout(2)
        while connection.recv(4096):
            pass
    except OSError:
        pass
    connection.close()


def serve_connection(raw_connection, number, context, the_script, recorder):
    if the_script.get("close_at_once"):
        close_gently(raw_connection)
        return
    try:
        with context.wrap_socket(raw_connection, server_side=True) as connection:
            converse(connection, number, the_script, recorder)
            connection.shutdown(socket.SHUT_WR)
    except ConnectionClosed:
        pass
    except (OSError, ssl.SSLError) as error:
        print(f"daemon double: connection {number}: {error}", file=sys.stderr, flush=True)
    finally:
        raw_connection.close()


def listen(host, port):
    family = socket.AF_INET6 if ":" in host else socket.AF_INET
    listener = socket.socket(family, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind((host, port))
    listener.listen(16)
    return listener


def exit_when_stdin_closes():
    sys.stdin.buffer.read()
    # The main thread is blocked in accept; end the whole process at once.
    os._exit(0)


def main(argv=None):
    parser = argparse.ArgumentParser(prog="daemon_double")
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--script", required=True, help="script file, .cbor or .json")
    parser.add_argument("--record", required=True, help="file that receives the record")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0, help="0 picks a free port")
    parser.add_argument("--exit-on-stdin-close", action="store_true",
                        help="end when standard input closes, so a dying parent takes it along")
    arguments = parser.parse_args(argv)

    the_script = script.Script(script.load(arguments.script))
    context = tls_context(arguments.cert, arguments.key, the_script)
    recorder = record.Recorder(arguments.record)
    listener = listen(arguments.host, arguments.port)
    print(listener.getsockname()[1], flush=True)
    if arguments.exit_on_stdin_close:
        threading.Thread(target=exit_when_stdin_closes, daemon=True).start()
    number = 0
    while True:
        raw_connection, _ = listener.accept()
        # Replies go out at once, not held back until the client acknowledges the session
        # tickets that follow the handshake.
        raw_connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        number += 1
        threading.Thread(target=serve_connection, daemon=True,
                         args=(raw_connection, number, context, the_script, recorder)).start()
