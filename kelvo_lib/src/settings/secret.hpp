#pragma once

// The shared secret that proves the client to the daemon.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "kelvo_lib/src/error/library_error.hpp"

namespace kelvo_lib {

// Bytes that are wiped from memory when dropped; never formatted or logged.
class SecretBytes {
 public:
  SecretBytes() = default;
  explicit SecretBytes(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  SecretBytes(SecretBytes&& other) noexcept : bytes_(std::move(other.bytes_)) {}
  SecretBytes& operator=(SecretBytes&& other) noexcept;
  SecretBytes(const SecretBytes&) = delete;
  SecretBytes& operator=(const SecretBytes&) = delete;
  ~SecretBytes() { wipe(); }

  std::span<const std::uint8_t> bytes() const { return bytes_; }
  void wipe();

 private:
  std::vector<std::uint8_t> bytes_;
};

// The whole file, unchanged (a final newline stays part of the secret).
Result<SecretBytes> read_shared_secret(const std::filesystem::path& path);

}  // namespace kelvo_lib
