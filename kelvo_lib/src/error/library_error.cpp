#include "kelvo_lib/src/error/library_error.hpp"

#include <fmt/format.h>

#include "platform/os/path_text.hpp"

namespace kelvo_lib {
namespace {

using platform::debug::Formatter;
using platform::debug::StructBuilder;
using platform::debug::TupleBuilder;

struct Message {
  std::string operator()(const LibraryError::InvalidPath& e) const {
    return "Error while building path: " + e.text;
  }
  std::string operator()(const LibraryError::CertificateFailure& e) const {
    return "Invalid or malformed certificate: " + e.text;
  }
  std::string operator()(const LibraryError::Connection& e) const { return e.text; }
  std::string operator()(const LibraryError::EmptyPayload&) const { return "Got an empty payload"; }
  std::string operator()(const LibraryError::MessageDeserialization& e) const {
    return "Couldn't deserialize message:\n" + e.text;
  }
  std::string operator()(const LibraryError::UnexpectedPayload& e) const {
    return "Got unexpected but valid message. Are you up-to-date?:\n" +
           platform::debug::to_debug(e.value, true);
  }
  std::string operator()(const LibraryError::MessageSerialization& e) const {
    return "Couldn't serialize message:\n" + e.text;
  }
  std::string operator()(const LibraryError::MessageTooBig& e) const {
    return fmt::format("Requested message size of {} with only {} being allowed.", e.requested,
                       e.allowed);
  }
  std::string operator()(const LibraryError::ConfigDeserialization& e) const {
    return "Error while reading configuration:\n" + e.text;
  }
  std::string operator()(const LibraryError::Generic& e) const {
    return "Some error occurred. " + e.text;
  }
  std::string operator()(const LibraryError::Io& e) const {
    return fmt::format("I/O error while {}:\n{}", e.context, e.source.message());
  }
  std::string operator()(const LibraryError::RawIo& e) const {
    return "Unexpected I/O error:\n" + e.source.message();
  }
  std::string operator()(const LibraryError::IoPath& e) const {
    return fmt::format("I/O error at path {} while {}:\n{}", platform::os::quote_path(e.path),
                       e.context, e.source.message());
  }
  std::string operator()(const LibraryError::NoUsername& e) const {
    return "Unable to detect the username for the current user." + e.text;
  }
  std::string operator()(const LibraryError::UnixSocketExists&) const {
    return "There seems to be an active kelvo daemon.\nIf you're sure there isn't, please remove "
           "the socket inside the kelvo_directory manually.";
  }
};

struct Debug {
  Formatter& f;

  void text(std::string_view name, const std::string& value) const {
    TupleBuilder(f, name).field(value).finish();
  }
  void operator()(const LibraryError::InvalidPath& e) const { text("InvalidPath", e.text); }
  void operator()(const LibraryError::CertificateFailure& e) const {
    text("CertificateFailure", e.text);
  }
  void operator()(const LibraryError::Connection& e) const { text("Connection", e.text); }
  void operator()(const LibraryError::EmptyPayload&) const { f.write("EmptyPayload"); }
  void operator()(const LibraryError::MessageDeserialization& e) const {
    text("MessageDeserialization", e.text);
  }
  void operator()(const LibraryError::UnexpectedPayload& e) const {
    TupleBuilder(f, "UnexpectedPayload").field(e.value).finish();
  }
  void operator()(const LibraryError::MessageSerialization& e) const {
    text("MessageSerialization", e.text);
  }
  void operator()(const LibraryError::MessageTooBig& e) const {
    TupleBuilder(f, "MessageTooBig").field(e.requested).field(e.allowed).finish();
  }
  void operator()(const LibraryError::ConfigDeserialization& e) const {
    text("ConfigDeserialization", e.text);
  }
  void operator()(const LibraryError::Generic& e) const { text("Generic", e.text); }
  void operator()(const LibraryError::Io& e) const {
    StructBuilder(f, "Io").field("context", e.context).field("source", e.source).finish();
  }
  void operator()(const LibraryError::RawIo& e) const {
    TupleBuilder(f, "RawIo").field(e.source).finish();
  }
  void operator()(const LibraryError::IoPath& e) const {
    StructBuilder(f, "IoPath")
        .field("path", platform::os::DebugPath{e.path})
        .field("context", e.context)
        .field("source", e.source)
        .finish();
  }
  void operator()(const LibraryError::NoUsername& e) const { text("NoUsername", e.text); }
  void operator()(const LibraryError::UnixSocketExists&) const { f.write("UnixSocketExists"); }
};

}  // namespace

std::string LibraryError::message() const {
  return std::visit(Message{}, kind_);
}

void debug_fmt(Formatter& f, const LibraryError& error) {
  std::visit(Debug{f}, error.kind());
}

}  // namespace kelvo_lib
