#pragma once

// The daemon's TLS certificate: the one root the client trusts when it connects.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "kelvo_lib/src/error/library_error.hpp"
#include "kelvo_lib/src/settings/shared_settings.hpp"

namespace kelvo_lib {

// Where and whom to connect to.
struct ConnectionTarget {
  std::string host;
  std::string port;
  // DER encoding of the daemon's certificate.
  std::vector<std::uint8_t> certificate;
};

// The DER bytes of the file's first PEM certificate; other PEM sections before it are skipped.
Result<std::vector<std::uint8_t>> parse_certificate_file(const std::filesystem::path& path);

// Reads the certificate from `daemon_cert_path` and hands it on with the host and port.
Result<ConnectionTarget> load_daemon_certificate(SharedSettings shared);

}  // namespace kelvo_lib
