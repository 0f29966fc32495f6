#include "kelvo_lib/src/settings/certificate.hpp"

#include <fstream>

#include "platform/os/platform_test_support.hpp"
#include "platform/os/temp_dir.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

using Bytes = std::vector<std::uint8_t>;

// PEM bodies: "AQID" is 01 02 03, "BAUG" is 04 05 06.
const std::string kCertificate123 =
    "-----BEGIN CERTIFICATE-----\nAQID\n-----END CERTIFICATE-----\n";
const std::string kCertificate456 =
    "-----BEGIN CERTIFICATE-----\nBAUG\n-----END CERTIFICATE-----\n";
const std::string kKey = "-----BEGIN PRIVATE KEY-----\nBwgJ\n-----END PRIVATE KEY-----\n";

class SettingsCertificateFile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_); }
  std::filesystem::path write(const std::string& content) {
    auto path = dir_->path() / "daemon.cert";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    return path;
  }
  platform::Expected<platform::os::TempDir, platform::IoError> dir_ =
      platform::os::TempDir::create();
};

TEST_F(SettingsCertificateFile, TheFirstCertificateSectionWins) {
  const struct {
    std::string content;
    Bytes expected;
  } cases[] = {
      {kCertificate123, {1, 2, 3}},
      {kKey + kCertificate456, {4, 5, 6}},
      {kCertificate456 + kCertificate123, {4, 5, 6}},
      {"text before\n" + kCertificate123 + "garbage after", {1, 2, 3}},
  };
  for (const auto& c : cases) {
    auto der = parse_certificate_file(write(c.content));
    ASSERT_TRUE(der) << der.error().message();
    EXPECT_EQ(*der, c.expected) << c.content;
  }
}

TEST_F(SettingsCertificateFile, FilesWithoutACertificateAreCertificateFailures) {
  const struct {
    std::string content;
    std::string description;
  } cases[] = {
      {"", "no certificate section found"},
      {kKey, "no certificate section found"},
      {"garbage\n", "no certificate section found"},
      {"-----BEGIN CERTIFICATE-----\n!!!!\n-----END CERTIFICATE-----\n", "malformed PEM: "},
  };
  for (const auto& c : cases) {
    auto der = parse_certificate_file(write(c.content));
    ASSERT_FALSE(der) << c.content;
    const auto* failure = der.error().as<LibraryError::CertificateFailure>();
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->text.starts_with("Failed to parse daemon certificate:\n" + c.description))
        << failure->text;
  }
}

TEST_F(SettingsCertificateFile, MissingFileIsACertificateFailure) {
  auto der = parse_certificate_file(dir_->path() / "missing");
  ASSERT_FALSE(der);
  EXPECT_EQ(der.error().message(),
            "Invalid or malformed certificate: Failed to parse daemon certificate:\n" +
                platform::IoError::from_os(platform::os::testing::kNotFound).message());
}

TEST_F(SettingsCertificateFile, LoadingHandsOnHostPortAndCertificate) {
  SharedSettings shared;
  shared.host = "daemon.example";
  shared.port = "0042";
  shared.daemon_cert = write(kKey + kCertificate123);
  auto target = load_daemon_certificate(shared);
  ASSERT_TRUE(target) << target.error().message();
  EXPECT_EQ(target->host, "daemon.example");
  EXPECT_EQ(target->port, "0042");
  EXPECT_EQ(target->certificate, (Bytes{1, 2, 3}));
}

}  // namespace
}  // namespace kelvo_lib
