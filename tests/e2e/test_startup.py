"""Start-up of the binary: configuration search, profile, missing files, exit codes."""

import pytest

from daemon_double import messages


def test_no_configuration_anywhere_is_refused(kelvo):
    result = kelvo.run("status")
    assert result.returncode == 1
    assert "Couldn't find a configuration file. Did you start the daemon yet?" in result.stderr
    assert result.stderr.startswith("Error: ")


def test_a_missing_profile_wins_over_the_missing_file(kelvo):
    result = kelvo.run("-p", "foo", "status")
    assert result.returncode == 1
    assert 'Couldn\'t find profile with name "foo"' in result.stderr
    assert "Couldn't find a configuration file" not in result.stderr


def test_a_missing_explicit_configuration_is_a_read_failure(kelvo):
    missing = kelvo.cwd / "missing.yml"
    result = kelvo.run("-c", missing, "status")
    assert result.returncode == 1
    lines = result.stderr.splitlines()
    failed = next(i for i, line in enumerate(lines) if "Failed to read configuration." in line)
    # As given, or in a quoted form, where a Windows path has its backslashes doubled.
    shown = kelvo.native(missing)
    assert any(shown in line or shown.replace("\\", "\\\\") in line
               for line in lines[failed + 1:])


def test_a_dropped_connection_is_an_error_report(kelvo):
    kelvo.start_daemon({"replies": {"Clean": {"$action": "close"}}})
    result = kelvo.run("clean")
    assert result.returncode == 1
    assert result.stderr.startswith("Error: ")
    assert "reading request size header" in result.stderr


@pytest.mark.parametrize("arguments, warned", [
    (["clean"], True),
    (["group"], True),
    (["group", "--json"], False),
])
def test_the_version_warning_spares_json_output(kelvo, arguments, warned):
    kelvo.start_daemon({"version": "0.31.0",
                        "replies": {"Clean": messages.success("ok"),
                                    "Group": messages.groups_response({})}})
    result = kelvo.run(*arguments)
    assert result.returncode == 0
    warning = "Different protocol version detected '0.31.0'. Consider updating and restarting the daemon."
    assert (warning in result.stderr) == warned


def test_bare_invocation_sends_one_status_request(kelvo):
    kelvo.start_daemon({"replies": {"Status": messages.status()}})
    result = kelvo.run()
    assert result.returncode == 0, result.stderr
    assert kelvo.requests() == ["Status"]


# OpenSSL's own configuration, as an OPENSSL_CONF that a site or a user might set: it offers the
# daemon only cipher suites that the daemon does not take, so that a handshake under it fails.
OPENSSL_CONFIGURATION = """openssl_conf = openssl_init
[openssl_init]
ssl_conf = ssl_settings
[ssl_settings]
system_default = tls_defaults
[tls_defaults]
CipherString = aNULL
Ciphersuites = TLS_AES_128_CCM_8_SHA256
"""


def test_openssl_reads_no_configuration_file(kelvo, tmp_path):
    kelvo.start_daemon({"replies": {"Status": messages.status()}})
    configuration = tmp_path / "openssl.cnf"
    configuration.write_text(OPENSSL_CONFIGURATION)
    result = kelvo.run("status", env={"OPENSSL_CONF": kelvo.native(configuration)})
    assert result.returncode == 0, result.stderr
    assert kelvo.requests() == ["Status"]
