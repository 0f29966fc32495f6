// All of the connection's asio and TLS code lives in this one translation unit: it is costly to
// compile.

#include "kelvo_lib/src/network/socket/stream.hpp"

#include <algorithm>
#include <array>
#include <asio/ip/tcp.hpp>
#include <asio/ssl.hpp>
#include <asio/this_coro.hpp>
#include <asio/write.hpp>
#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <optional>
#include <vector>

#include "kelvo_lib/src/network/socket/address.hpp"
#include "platform/net/asio_byte_stream.hpp"
#include "platform/os/non_inheritable.hpp"

namespace kelvo_lib {
namespace {

using asio::ip::tcp;
using TlsSocket = asio::ssl::stream<tcp::socket>;
using platform::Unexpected;

// Writes are gathered until the frame's flush and then go out together: a frame's header and
// payload written one by one would be held back by the peer's delayed acknowledgement. Reads are
// served from the plaintext of the last record taken from the TLS layer: a payload is read in
// small chunks, and each read of the TLS stream goes once round the event loop.
class TlsStream final : public platform::net::ByteStream {
 public:
  TlsStream(asio::ssl::context context, tcp::socket socket)
      : context_(std::move(context)), socket_(std::move(socket), context_), reader_(socket_) {}
  ~TlsStream() override { wipe_pending(); }
  TlsStream(const TlsStream&) = delete;
  TlsStream& operator=(const TlsStream&) = delete;

  TlsSocket& socket() { return socket_; }

  asio::awaitable<std::size_t> read_some(std::span<std::uint8_t> buffer,
                                         std::error_code& error) override {
    error.clear();
    if (unread_.empty() && !buffer.empty()) {
      const std::size_t read = co_await reader_.read_some(incoming_, error);
      unread_ = std::span(incoming_).first(read);
    }
    const std::size_t taken = std::min(buffer.size(), unread_.size());
    std::copy_n(unread_.begin(), taken, buffer.begin());
    unread_ = unread_.subspan(taken);
    co_return taken;
  }

  asio::awaitable<std::size_t> write_some(std::span<const std::uint8_t> buffer,
                                          std::error_code& error) override {
    error.clear();
    if (pending_.size() + buffer.size() > kRecordSize) {
      error = co_await flush();
      if (error)
        co_return 0;
    }
    pending_.insert(pending_.end(), buffer.begin(), buffer.end());
    co_return buffer.size();
  }

  asio::awaitable<std::error_code> flush() override {
    std::error_code error;
    if (!pending_.empty()) {
      co_await asio::async_write(socket_, asio::buffer(pending_),
                                 asio::redirect_error(asio::use_awaitable, error));
    }
    wipe_pending();
    co_return error;
  }

 private:
  // One TLS record's worth of plaintext.
  static constexpr std::size_t kRecordSize = 16 * 1024;

  // What was written may be the shared secret.
  void wipe_pending() {
    OPENSSL_cleanse(pending_.data(), pending_.size());
    pending_.clear();
  }

  asio::ssl::context context_;
  TlsSocket socket_;
  platform::net::AsioByteStream<TlsSocket> reader_;
  std::vector<std::uint8_t> pending_;
  std::array<std::uint8_t, kRecordSize> incoming_{};
  // What was read from the TLS stream and not yet taken.
  std::span<std::uint8_t> unread_;
};

// Every address of the host, in the resolver's order; empty when nothing resolves.
asio::awaitable<std::vector<tcp::endpoint>> resolve(const DaemonAddress& address) {
  if (address.literal) {
    co_return std::vector{tcp::endpoint(asio::ip::make_address(address.host), address.port)};
  }
  // An empty host would make the resolver answer with the loopback addresses.
  if (address.host.empty())
    co_return std::vector<tcp::endpoint>{};
  // asio runs the lookup on its own resolver thread; any address family is wanted, so the
  // resolver's default of configured families only is dropped.
  tcp::resolver resolver(co_await asio::this_coro::executor);
  const std::string port = std::to_string(address.port);
  std::error_code error;
  const auto results =
      co_await resolver.async_resolve(address.host, port, tcp::resolver::numeric_service,
                                      asio::redirect_error(asio::use_awaitable, error));
  std::vector<tcp::endpoint> endpoints;
  if (error)
    co_return endpoints;
  for (const auto& entry : results)
    endpoints.push_back(entry.endpoint());
  co_return endpoints;
}

// The first endpoint that accepts the connection, tried in order.
asio::awaitable<std::optional<tcp::socket>> connect_any(
    const std::vector<tcp::endpoint>& endpoints) {
  const auto executor = co_await asio::this_coro::executor;
  for (const tcp::endpoint& endpoint : endpoints) {
    tcp::socket socket(executor);
    std::error_code error;
    // The programs this process starts, such as the editor, must not keep the connection open.
    socket.open(endpoint.protocol(), error);
    if (error || !platform::os::make_non_inheritable(socket.native_handle()))
      continue;
    co_await socket.async_connect(endpoint, asio::redirect_error(asio::use_awaitable, error));
    if (!error)
      co_return std::optional<tcp::socket>(std::move(socket));
  }
  co_return std::nullopt;
}

// OpenSSL's text for the oldest error of this thread's queue, which it empties.
std::string take_openssl_error() {
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0)
    return "unknown error";
  return std::error_code(static_cast<int>(code), asio::error::get_ssl_category()).message();
}

// TLS 1.2 and 1.3 only, the one certificate as the only root (a fresh context loads no system
// roots), the peer always verified.
Result<asio::ssl::context> tls_context(std::span<const std::uint8_t> certificate) {
  asio::ssl::context context(asio::ssl::context::tls_client);
  SSL_CTX* native = context.native_handle();
  SSL_CTX_set_min_proto_version(native, TLS1_2_VERSION);
  SSL_CTX_set_max_proto_version(native, TLS1_3_VERSION);
  SSL_CTX_set_options(native, SSL_OP_IGNORE_UNEXPECTED_EOF);
  context.set_verify_mode(asio::ssl::verify_peer);

  ERR_clear_error();
  const unsigned char* cursor = certificate.data();
  std::unique_ptr<X509, decltype(&X509_free)> root(
      d2i_X509(nullptr, &cursor, static_cast<long>(certificate.size())), &X509_free);
  if (!root || X509_STORE_add_cert(SSL_CTX_get_cert_store(native), root.get()) != 1) {
    const LibraryError failure =
        LibraryError::CertificateFailure{"Failed to build RootCertStore: " + take_openssl_error()};
    return Unexpected{LibraryError::Connection{
        fmt::format("Failed to initialize tls connector:\n{}.", failure.message())}};
  }
  return context;
}

std::string handshake_failure_text(const std::error_code& error, SSL* ssl) {
  if (error == asio::error::eof || error == asio::ssl::error::stream_truncated) {
    return "tls handshake eof";
  }
  std::string text = platform::IoError::from_error_code(error).message();
  const long verification = SSL_get_verify_result(ssl);
  if (verification != X509_V_OK) {
    text += fmt::format(" ({})", X509_verify_cert_error_string(verification));
  }
  return text;
}

asio::awaitable<Result<void>> handshake(TlsSocket& socket) {
  SSL* ssl = socket.native_handle();
  // The name is sent and checked; the configured host plays no part in verification.
  if (SSL_set_tlsext_host_name(ssl, TLS_SERVER_NAME) != 1 ||
      SSL_set1_host(ssl, TLS_SERVER_NAME) != 1) {
    co_return Unexpected{LibraryError::Connection{
        fmt::format("Failed to initialize tls {}.", take_openssl_error())}};
  }
  std::error_code error;
  co_await socket.async_handshake(asio::ssl::stream_base::client,
                                  asio::redirect_error(asio::use_awaitable, error));
  if (error) {
    co_return Unexpected{LibraryError::Connection{
        fmt::format("Failed to initialize tls {}.", handshake_failure_text(error, ssl))}};
  }
  co_return Result<void>{};
}

}  // namespace

void initialize_tls_library() {
  // It fails only when memory runs out, and the TLS set-up that follows fails then too.
  OPENSSL_init_ssl(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr);
}

asio::awaitable<Result<std::unique_ptr<platform::net::ByteStream>>> open_stream(
    const ConnectionTarget& target) {
  const std::string address_text = target.host + ":" + target.port;
  std::optional<tcp::socket> socket;
  if (const auto address = parse_daemon_address(address_text)) {
    const std::vector<tcp::endpoint> endpoints = co_await resolve(*address);
    socket = co_await connect_any(endpoints);
  }
  if (!socket) {
    co_return Unexpected{LibraryError::Connection{
        fmt::format("Failed to connect to the daemon on {}. Did you start it?", address_text)}};
  }

  auto context = tls_context(target.certificate);
  if (!context)
    co_return Unexpected{std::move(context).error()};
  auto stream = std::make_unique<TlsStream>(std::move(*context), std::move(*socket));
  if (auto shaken = co_await handshake(stream->socket()); !shaken) {
    co_return Unexpected{std::move(shaken).error()};
  }
  co_return std::unique_ptr<platform::net::ByteStream>(std::move(stream));
}

}  // namespace kelvo_lib
