#include "kelvo_lib/src/settings/certificate.hpp"

#include <memory>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <string_view>

#include "kelvo_lib/src/settings/paths.hpp"
#include "platform/base/expected.hpp"
#include "platform/os/file.hpp"

namespace kelvo_lib {
namespace {

struct OpenSslFree {
  void operator()(void* p) const { OPENSSL_free(p); }
};
using OpenSslText = std::unique_ptr<char, OpenSslFree>;
using OpenSslBytes = std::unique_ptr<unsigned char, OpenSslFree>;

struct BioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};

// The first certificate among the PEM sections of `pem`, or what went wrong.
platform::Expected<std::vector<std::uint8_t>, std::string> first_certificate(std::string_view pem) {
  std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  if (!bio) {
    return platform::Unexpected{std::string("out of memory")};
  }
  ERR_clear_error();
  while (true) {
    char* raw_name = nullptr;
    char* raw_header = nullptr;
    unsigned char* raw_data = nullptr;
    long length = 0;
    if (PEM_read_bio(bio.get(), &raw_name, &raw_header, &raw_data, &length) != 1) {
      unsigned long error = ERR_get_error();
      ERR_clear_error();
      if (ERR_GET_LIB(error) == ERR_LIB_PEM && ERR_GET_REASON(error) == PEM_R_NO_START_LINE) {
        return platform::Unexpected{std::string("no certificate section found")};
      }
      char text[256];
      ERR_error_string_n(error, text, sizeof text);
      return platform::Unexpected{std::string("malformed PEM: ") + text};
    }
    OpenSslText name(raw_name);
    OpenSslText header(raw_header);
    OpenSslBytes data(raw_data);
    if (std::string_view(name.get()) == PEM_STRING_X509) {
      return std::vector<std::uint8_t>(data.get(), data.get() + length);
    }
  }
}

}  // namespace

Result<std::vector<std::uint8_t>> parse_certificate_file(const std::filesystem::path& path) {
  auto failure = [](const std::string& description) {
    return platform::Unexpected{
        LibraryError::CertificateFailure{"Failed to parse daemon certificate:\n" + description}};
  };
  auto file = platform::os::File::open_read_only(path);
  if (!file) {
    return failure(file.error().message());
  }
  auto pem = file->read_to_end();
  if (!pem) {
    return failure(pem.error().message());
  }
  auto certificate = first_certificate(*pem);
  if (!certificate) {
    return failure(certificate.error());
  }
  return std::move(certificate).value();
}

Result<ConnectionTarget> load_daemon_certificate(SharedSettings shared) {
  auto certificate = parse_certificate_file(daemon_cert_path(shared));
  if (!certificate) {
    return platform::Unexpected{std::move(certificate).error()};
  }
  return ConnectionTarget{std::move(shared.host), std::move(shared.port),
                          std::move(certificate).value()};
}

}  // namespace kelvo_lib
