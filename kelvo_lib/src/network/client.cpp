#include "kelvo_lib/src/network/client.hpp"

#include "kelvo_lib/src/network/protocol/frame.hpp"
#include "platform/log/event.hpp"
#include "platform/text/utf8.hpp"

namespace kelvo_lib {

using platform::Unexpected;
using platform::log::Report;

namespace {

// The secret leaves memory once the handshake is over, however it ends.
class WipeWhenDone {
 public:
  explicit WipeWhenDone(SecretBytes& secret) : secret_(secret) {}
  ~WipeWhenDone() { secret_.wipe(); }
  WipeWhenDone(const WipeWhenDone&) = delete;
  WipeWhenDone& operator=(const WipeWhenDone&) = delete;

 private:
  SecretBytes& secret_;
};

}  // namespace

asio::awaitable<platform::Expected<Client, Report>> connect_to_daemon(
    const ConnectionTarget& target, SecretBytes& secret, bool show_version_warning) {
  const WipeWhenDone wipe_secret(secret);
  auto stream = co_await open_stream(target);
  if (!stream)
    co_return Unexpected{Report(stream.error()).wrap("Failed to initialize stream.")};

  const auto sent = co_await send_frame(secret.bytes(), **stream);
  secret.wipe();  // as soon as it has gone out, not only at the end
  if (!sent)
    co_return Unexpected{Report(sent.error()).wrap("Failed to send secret.")};

  const auto version = co_await receive_frame(**stream);
  if (!version) {
    co_return Unexpected{
        Report(version.error()).wrap("Failed to receive version during handshake with daemon.")};
  }
  if (version->empty()) {
    co_return Unexpected{
        Report("Daemon went away after sending secret. Did you use the correct secret?")};
  }
  const std::string_view text(reinterpret_cast<const char*>(version->data()), version->size());
  if (!platform::utf8::is_valid(text)) {
    co_return Unexpected{Report("Daemon sent invalid UTF-8. Did you use the correct secret?")};
  }
  if (text != PROTOCOL_VERSION && show_version_warning) {
    KELVO_WARN(CLIENT_TARGET,
               "Different protocol version detected '{}'. Consider updating and restarting the "
               "daemon.",
               text);
  }
  co_return Client{std::string(text), std::move(*stream)};
}

}  // namespace kelvo_lib
