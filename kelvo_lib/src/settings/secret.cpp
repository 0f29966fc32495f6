#include "kelvo_lib/src/settings/secret.hpp"

#include <openssl/crypto.h>

#include "platform/os/file.hpp"

namespace kelvo_lib {
namespace {

// Grows the buffer by hand so that no copy of the secret is left behind in freed memory.
void grow(std::vector<std::uint8_t>& buffer) {
  std::vector<std::uint8_t> bigger;
  bigger.reserve(buffer.capacity() * 2);
  bigger.assign(buffer.begin(), buffer.end());
  OPENSSL_cleanse(buffer.data(), buffer.size());
  buffer.swap(bigger);
}

}  // namespace

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept {
  if (this != &other) {
    wipe();
    bytes_ = std::move(other.bytes_);
  }
  return *this;
}

void SecretBytes::wipe() {
  OPENSSL_cleanse(bytes_.data(), bytes_.size());
  bytes_.clear();
}

Result<SecretBytes> read_shared_secret(const std::filesystem::path& path) {
  auto file = platform::os::File::open_read_only(path);
  if (!file) {
    return platform::Unexpected{LibraryError::IoPath{
        path, "opening secret file. Did you start the daemon at least once?", file.error()}};
  }
  std::vector<std::uint8_t> buffer;
  buffer.reserve(256);
  while (true) {
    if (buffer.size() == buffer.capacity()) {
      grow(buffer);
    }
    std::size_t room = buffer.capacity() - buffer.size();
    std::size_t old_size = buffer.size();
    buffer.resize(buffer.capacity());
    auto got = file->read_some(std::span(reinterpret_cast<char*>(buffer.data() + old_size), room));
    buffer.resize(old_size + (got ? *got : 0));
    if (!got) {
      SecretBytes discard(std::move(buffer));
      return platform::Unexpected{
          LibraryError::IoPath{path, "reading secret file", std::move(got).error()}};
    }
    if (*got == 0) {
      return SecretBytes(std::move(buffer));
    }
  }
}

}  // namespace kelvo_lib
