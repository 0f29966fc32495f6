#pragma once

// The one error type of the library layer, with one fixed message per kind of failure.

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>

#include "kelvo_lib/src/cbor/value.hpp"
#include "platform/base/expected.hpp"
#include "platform/os/io_error.hpp"

namespace kelvo_lib {

class LibraryError {
 public:
  struct InvalidPath {
    std::string text;
  };
  struct CertificateFailure {
    std::string text;
  };
  struct Connection {
    std::string text;
  };
  struct EmptyPayload {};
  struct MessageDeserialization {
    std::string text;
  };
  struct UnexpectedPayload {
    cbor::Value value;
  };
  struct MessageSerialization {
    std::string text;
  };
  struct MessageTooBig {
    std::uint64_t requested;
    std::uint64_t allowed;
  };
  struct ConfigDeserialization {
    std::string text;
  };
  struct Generic {
    std::string text;
  };
  struct Io {
    std::string context;
    platform::IoError source;
  };
  struct RawIo {
    platform::IoError source;
  };
  struct IoPath {
    std::filesystem::path path;
    std::string context;
    platform::IoError source;
  };
  struct NoUsername {
    std::string text;
  };
  struct UnixSocketExists {};

  using Kind =
      std::variant<InvalidPath, CertificateFailure, Connection, EmptyPayload,
                   MessageDeserialization, UnexpectedPayload, MessageSerialization, MessageTooBig,
                   ConfigDeserialization, Generic, Io, RawIo, IoPath, NoUsername, UnixSocketExists>;

  template <typename K>
  requires std::is_constructible_v<Kind, K&&> LibraryError(K&& kind)
      : kind_(std::forward<K>(kind)) {}

  // An I/O error passed on without a context sentence.
  static LibraryError from_io(platform::IoError error) { return RawIo{std::move(error)}; }

  const Kind& kind() const { return kind_; }
  template <typename K>
  const K* as() const {
    return std::get_if<K>(&kind_);
  }

  // The user-facing message of the kind.
  std::string message() const;

 private:
  Kind kind_;
};

// InvalidPath("..."), MessageTooBig(30000000, 1024), Io { context: "...", source: ... }, ...
void debug_fmt(platform::debug::Formatter& f, const LibraryError& error);

template <typename T>
using Result = platform::Expected<T, LibraryError>;

}  // namespace kelvo_lib
