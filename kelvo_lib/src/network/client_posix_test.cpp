#include "kelvo_lib/src/network/client.hpp"

#include "kelvo_lib/src/network/coroutine_test_support.hpp"
#include "kelvo_lib/src/network/protocol/frame.hpp"
#include "kelvo_lib/src/network/protocol/response.hpp"
#include "kelvo_lib/src/network/socket/connection_posix_test_support.hpp"
#include "platform/log/event.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

using testing::DaemonDoubleProcess;
using testing::run_to_completion;
using testing::TestCertificate;
using Chain = std::vector<std::string>;

class NetworkConnectToDaemon : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    directory_ = testing::make_temporary_directory();
    daemon_ = testing::make_test_certificate(directory_, "daemon");
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(directory_); }

  // Connects with `secret`, then exchanges one frame ("Status" in CBOR) over the stream.
  // Gives the daemon's version and the answer's bytes, or the report's chain.
  static Chain connect(const std::string& port, std::vector<std::uint8_t> secret_bytes,
                       bool show_version_warning = true) {
    SecretBytes secret(std::move(secret_bytes));
    const ConnectionTarget target{"127.0.0.1", port, daemon_.der};
    Chain outcome = run_to_completion([&]() -> asio::awaitable<Chain> {
      auto client = co_await connect_to_daemon(target, secret, show_version_warning);
      if (!client)
        co_return client.error().chain();
      const std::vector<std::uint8_t> status = {0x66, 'S', 't', 'a', 't', 'u', 's'};
      const auto sent = co_await send_frame(status, *client->stream);
      const auto answer = co_await receive_frame(*client->stream);
      if (!sent || !answer)
        co_return Chain{"the stream failed after the handshake"};
      co_return Chain{client->daemon_version, std::string(answer->begin(), answer->end())};
    }());
    EXPECT_TRUE(secret.bytes().empty()) << "the secret is wiped once sent";
    return outcome;
  }

  static std::filesystem::path directory_;
  static TestCertificate daemon_;
};

std::filesystem::path NetworkConnectToDaemon::directory_;
TestCertificate NetworkConnectToDaemon::daemon_;

std::vector<std::uint8_t> bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

TEST_F(NetworkConnectToDaemon, SendsTheSecretUnchangedAndReadsTheVersion) {
  struct Case {
    std::string secret;
    std::string recorded_hex;
  };
  for (const Case& c : {Case{"abc\n", "6162630a"}, Case{"", ""}}) {
    SCOPED_TRACE(c.recorded_hex);
    DaemonDoubleProcess daemon(
        directory_ / "secret",
        {{"secret", {{"$hex", c.recorded_hex}}}, {"replies", {{"Status", "Close"}}}}, daemon_);
    // The answer is the CBOR text "Close".
    EXPECT_EQ(connect(daemon.port(), bytes(c.secret)), (Chain{"0.32.0", "eClose"}));
    const auto records = daemon.records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().kind, "secret");
    EXPECT_EQ(records.front().hex, c.recorded_hex);
  }
}

TEST_F(NetworkConnectToDaemon, AVersionAnswerThatIsNoVersionEndsTheHandshake) {
  const std::string went_away =
      "Daemon went away after sending secret. Did you use the correct secret?";
  const Chain no_version = {"Failed to receive version during handshake with daemon.",
                            "I/O error while reading request size header:\nearly eof"};
  struct Case {
    std::string name;
    nlohmann::json script;
    Chain expected;
  };
  const std::vector<Case> cases = {
      {"empty frame", {{"version", {{"$hex", ""}}}}, {went_away}},
      {"invalid UTF-8",
       {{"version", {{"$hex", "302e33ff"}}}},
       {"Daemon sent invalid UTF-8. Did you use the correct secret?"}},
      {"close after the secret", {{"version", {{"$action", "close"}}}}, no_version},
      {"wrong secret", {{"secret", {{"$hex", "00"}}}}, no_version},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DaemonDoubleProcess daemon(directory_ / "version", c.script, daemon_);
    EXPECT_EQ(connect(daemon.port(), bytes("secret")), c.expected);
  }
}

TEST_F(NetworkConnectToDaemon, AnotherVersionIsWarnedAboutUnlessTheOutputIsJson) {
  struct Case {
    std::string version;
    bool show_version_warning;
    std::vector<std::string> warnings;
  };
  const std::vector<Case> cases = {
      {"0.32.0", true, {}},
      {"0.31.0",
       true,
       {"Different protocol version detected '0.31.0'. Consider updating and restarting the "
        "daemon."}},
      {"0.32.0\n",
       true,
       {"Different protocol version detected '0.32.0\n'. Consider updating and restarting the "
        "daemon."}},
      {"0.31.0", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const auto sink = std::make_shared<platform::log::CaptureSink>();
    const platform::log::ScopedSink scoped(sink);
    DaemonDoubleProcess daemon(directory_ / "warning",
                               {{"version", c.version}, {"replies", {{"Status", "Close"}}}},
                               daemon_);
    EXPECT_EQ(connect(daemon.port(), bytes("s"), c.show_version_warning),
              (Chain{c.version, "eClose"}));
    std::vector<std::string> warnings;
    for (const platform::log::Event& event : sink->events()) {
      if (event.level == platform::log::Level::Warn) {
        EXPECT_EQ(event.target, CLIENT_TARGET);
        warnings.push_back(event.message);
      }
    }
    EXPECT_EQ(warnings, c.warnings);
  }
}

TEST_F(NetworkConnectToDaemon, AStreamFailureComesWithItsContext) {
  DaemonDoubleProcess daemon(directory_ / "stream", {{"close_at_once", true}}, daemon_);
  EXPECT_EQ(connect(daemon.port(), bytes("s")),
            (Chain{"Failed to initialize stream.", "Failed to initialize tls tls handshake eof."}));
}

TEST_F(NetworkConnectToDaemon, RepliesAreReadWholeAndApartThoughTheyComeInRecordsOfTheirOwn) {
  // Two replies to one request: the first spans several records, the second shares one with the
  // first's end.
  std::string long_text;
  for (int line = 0; long_text.size() < 100'000; ++line)
    long_text += std::to_string(line) + '\n';
  DaemonDoubleProcess daemon(
      directory_ / "records",
      {{"replies", {{"Status", {{{"Success", long_text}}, {{"Success", "short"}}}}}}}, daemon_);
  const ConnectionTarget target{"127.0.0.1", daemon.port(), daemon_.der};
  const auto texts = run_to_completion([&]() -> asio::awaitable<std::vector<std::string>> {
    SecretBytes secret(bytes("s"));
    auto client = co_await connect_to_daemon(target, secret, true);
    const std::vector<std::uint8_t> status = {0x66, 'S', 't', 'a', 't', 'u', 's'};
    if (!client)
      co_return std::vector<std::string>{"no connection"};
    const auto sent = co_await send_frame(status, *client->stream);
    std::vector<std::string> texts;
    for (int reply = 0; sent && reply < 2; ++reply) {
      const auto payload = co_await receive_frame(*client->stream);
      if (!payload)
        break;
      const auto response = decode_response(*payload);
      const auto* success = response ? std::get_if<Response::Success>(&response->kind) : nullptr;
      texts.push_back(success ? success->text : "no success");
    }
    co_return texts;
  }());
  EXPECT_EQ(texts, (std::vector<std::string>{long_text, "short"}));
}

}  // namespace
}  // namespace kelvo_lib
