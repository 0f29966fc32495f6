#include "kelvo_lib/src/network/socket/stream.hpp"

#include <netinet/in.h>
#include <sys/socket.h>

#include "kelvo_lib/src/network/coroutine_test_support.hpp"
#include "kelvo_lib/src/network/socket/connection_posix_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

using testing::DaemonDoubleProcess;
using testing::run_to_completion;
using testing::TestCertificate;

class NetworkOpenStream : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    directory_ = testing::make_temporary_directory();
    daemon_ = testing::make_test_certificate(directory_, "daemon");
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(directory_); }

  static std::filesystem::path directory_;
  static TestCertificate daemon_;
};

std::filesystem::path NetworkOpenStream::directory_;
TestCertificate NetworkOpenStream::daemon_;

// "connected", or the failure's message.
std::string open(const std::string& host, const std::string& port,
                 std::span<const std::uint8_t> der) {
  return run_to_completion([&]() -> asio::awaitable<std::string> {
    const ConnectionTarget target{host, port, {der.begin(), der.end()}};
    const auto stream = co_await open_stream(target);
    co_return stream ? "connected" : stream.error().message();
  }());
}

// A port on which nothing listens: bound once and given back.
std::string unused_port() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return std::to_string(ntohs(address.sin_port));
}

TEST_F(NetworkOpenStream, ReachesTheDaemonByLiteralAddressAndByName) {
  struct Case {
    std::string listen_on;
    std::string host;
  };
  for (const Case& c : {Case{"127.0.0.1", "127.0.0.1"}, Case{"127.0.0.1", "localhost"},
                        Case{"::1", "[::1]"}, Case{"::1", "::1"}}) {
    SCOPED_TRACE(c.host);
    DaemonDoubleProcess daemon(directory_ / "names", {}, daemon_, c.listen_on);
    EXPECT_EQ(open(c.host, daemon.port(), daemon_.der), "connected");
  }
}

TEST_F(NetworkOpenStream, AnAddressThatTakesNoConnectionNamesTheAddressText) {
  const std::string free_port = unused_port();
  struct Case {
    std::string host;
    std::string port;
  };
  for (const Case& c :
       {Case{"127.0.0.1", free_port}, Case{"127.0.0.1", "abc"}, Case{"127.0.0.1", "65536"},
        Case{"localhost", "-1"}, Case{"", free_port}, Case{"no-such-host.invalid", free_port}}) {
    const std::string address = c.host + ":" + c.port;
    SCOPED_TRACE(address);
    EXPECT_EQ(open(c.host, c.port, daemon_.der),
              "Failed to connect to the daemon on " + address + ". Did you start it?");
  }
}

TEST_F(NetworkOpenStream, TlsFailuresNameTheirReason) {
  const TestCertificate other_key = testing::make_test_certificate(directory_, "other");
  const TestCertificate other_name =
      testing::make_test_certificate(directory_, "stranger", "daemon.example");
  const TestCertificate expired =
      testing::make_test_certificate(directory_, "expired", "kelvo.local", -1);
  struct Case {
    std::string name;
    nlohmann::json script;
    const TestCertificate* served;
    const TestCertificate* trusted;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"closes at once",
       {{"close_at_once", true}},
       &daemon_,
       &daemon_,
       "Failed to initialize tls tls handshake eof."},
      {"certificate of another key",
       {},
       &other_key,
       &daemon_,
       "Failed to initialize tls certificate verify failed (SSL routines) (self-signed "
       "certificate)."},
      {"certificate for another name",
       {},
       &other_name,
       &other_name,
       "Failed to initialize tls certificate verify failed (SSL routines) (hostname mismatch)."},
      {"expired certificate",
       {},
       &expired,
       &expired,
       "Failed to initialize tls certificate verify failed (SSL routines) (certificate has "
       "expired)."},
      {"TLS 1.1 only",
       {{"tls_max_version", "TLSv1_1"}},
       &daemon_,
       &daemon_,
       "Failed to initialize tls tlsv1 alert protocol version (SSL routines)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DaemonDoubleProcess daemon(directory_ / "tls", c.script, *c.served);
    EXPECT_EQ(open("127.0.0.1", daemon.port(), c.trusted->der), c.expected);
  }
}

TEST_F(NetworkOpenStream, ACertificateThatIsNoDerCannotBeTheRoot) {
  DaemonDoubleProcess daemon(directory_ / "der", {}, daemon_);
  for (const std::vector<std::uint8_t>& der :
       {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{0x30, 0x03, 0x02, 0x01}}) {
    const std::string text = open("127.0.0.1", daemon.port(), der);
    EXPECT_TRUE(
        text.starts_with("Failed to initialize tls connector:\nInvalid or malformed "
                         "certificate: Failed to build RootCertStore: "))
        << text;
    EXPECT_TRUE(text.ends_with(".")) << text;
  }
  EXPECT_TRUE(daemon.records().empty());
}

}  // namespace
}  // namespace kelvo_lib
