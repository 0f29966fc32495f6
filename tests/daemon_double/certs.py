"""Certificates for the double, made with the openssl command at test time."""

import dataclasses
import pathlib
import subprocess

SERVER_NAME = "kelvo.local"


@dataclasses.dataclass(frozen=True)
class Certificate:
    cert: pathlib.Path
    key: pathlib.Path


def make_certificate(directory, stem="daemon", name=SERVER_NAME, days=30):
    """A self-signed P-256 certificate for `name`; a negative `days` gives one already expired."""
    directory = pathlib.Path(directory)
    directory.mkdir(parents=True, exist_ok=True)
    key = directory / f"{stem}.key"
    request = directory / f"{stem}.csr"
    cert = directory / f"{stem}.cert"
    _openssl("req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
             "-nodes", "-keyout", key, "-subj", f"/CN={name}",
             "-addext", f"subjectAltName=DNS:{name}", "-out", request)
    # `req -x509` refuses a negative validity; signing the request separately allows it.
    _openssl("x509", "-req", "-in", request, "-signkey", key, "-days", str(days),
             "-copy_extensions", "copyall", "-out", cert)
    request.unlink()
    return Certificate(cert=cert, key=key)


def _openssl(*arguments):
    subprocess.run(["openssl", *map(str, arguments)], check=True, capture_output=True)
