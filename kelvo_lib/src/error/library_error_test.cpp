#include "kelvo_lib/src/error/library_error.hpp"

#include "platform/os/os_error.hpp"
#include "platform/os/platform_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

using platform::IoError;
using platform::IoErrorKind;
using platform::os::testing::kBrokenPipe;
using platform::os::testing::kNotFound;
using Value = cbor::Value;

TEST(LibraryError, MessagesFollowTheirTemplates) {
  const IoError eof = IoError::custom(IoErrorKind::UnexpectedEof, "early eof");
  const std::vector<std::pair<LibraryError, std::string>> cases{
      {LibraryError::InvalidPath{"x"}, "Error while building path: x"},
      {LibraryError::CertificateFailure{"bad"}, "Invalid or malformed certificate: bad"},
      {LibraryError::Connection{"gone"}, "gone"},
      {LibraryError::Connection{""}, ""},
      {LibraryError::EmptyPayload{}, "Got an empty payload"},
      {LibraryError::MessageDeserialization{"oops"}, "Couldn't deserialize message:\noops"},
      {LibraryError::UnexpectedPayload{Value{Value::Null{}}},
       "Got unexpected but valid message. Are you up-to-date?:\nNull"},
      {LibraryError::MessageSerialization{"v"}, "Couldn't serialize message:\nv"},
      {LibraryError::MessageTooBig{30000000, 1024},
       "Requested message size of 30000000 with only 1024 being allowed."},
      {LibraryError::ConfigDeserialization{"c"}, "Error while reading configuration:\nc"},
      {LibraryError::Generic{""}, "Some error occurred. "},
      {LibraryError::Io{"reading request size header", eof},
       "I/O error while reading request size header:\nearly eof"},
      {LibraryError::RawIo{IoError::from_os(kBrokenPipe)},
       "Unexpected I/O error:\n" + IoError::from_os(kBrokenPipe).message()},
      {LibraryError::IoPath{"C:\\kelvo\\secret", "reading secret file",
                            IoError::from_os(kNotFound)},
       "I/O error at path \"C:\\\\kelvo\\\\secret\" while reading secret file:\n" +
           IoError::from_os(kNotFound).message()},
      {LibraryError::NoUsername{"x"}, "Unable to detect the username for the current user.x"},
      {LibraryError::UnixSocketExists{},
       "There seems to be an active kelvo daemon.\nIf you're sure there isn't, please remove the "
       "socket inside the kelvo_directory manually."},
  };
  for (const auto& [error, expected] : cases)
    EXPECT_EQ(error.message(), expected);
}

TEST(LibraryError, UnexpectedPayloadShowsThePrettyValue) {
  const Value list{Value::Array{Value{Value::Integer{false, 5}}, Value{std::string("a")}}};
  EXPECT_EQ(LibraryError(LibraryError::UnexpectedPayload{list}).message(),
            "Got unexpected but valid message. Are you up-to-date?:\n"
            "Array(\n"
            "    [\n"
            "        Integer(\n"
            "            Integer(\n"
            "                5,\n"
            "            ),\n"
            "        ),\n"
            "        Text(\n"
            "            \"a\",\n"
            "        ),\n"
            "    ],\n"
            ")");
}

TEST(LibraryError, DebugTexts) {
  using platform::debug::to_debug;
  EXPECT_EQ(to_debug(LibraryError(LibraryError::MessageTooBig{30000000, 1024})),
            "MessageTooBig(30000000, 1024)");
  EXPECT_EQ(to_debug(LibraryError(LibraryError::EmptyPayload{})), "EmptyPayload");
  EXPECT_EQ(to_debug(LibraryError(LibraryError::Connection{"a\"b"})), R"(Connection("a\"b"))");
  EXPECT_EQ(
      to_debug(LibraryError(LibraryError::Io{
          "sending payload chunk", IoError::custom(IoErrorKind::WriteZero, "write zero")})),
      R"(Io { context: "sending payload chunk", source: Custom { kind: WriteZero, error: "write zero" } })");
  const std::string not_found = platform::os_error_message(kNotFound);
  EXPECT_EQ(
      to_debug(LibraryError(LibraryError::IoPath{"/a", "x", IoError::from_os(kNotFound)}), true),
      "IoPath {\n"
      "    path: \"/a\",\n"
      "    context: \"x\",\n"
      "    source: Os {\n"
      "        code: 2,\n"
      "        kind: NotFound,\n"
      "        message: " +
          platform::debug::quote(not_found) +
          ",\n"
          "    },\n"
          "}");
}

TEST(LibraryErrorCborValue, CompactDebugOfEveryKind) {
  const Value map{Value::Map{{Value{std::string("k")}, Value{Value::Bytes{{1, 2}}}}}};
  const Value tagged{Value::Tag{1, std::make_shared<Value>(Value{true})}};
  EXPECT_EQ(platform::debug::to_debug(map), R"(Map([(Text("k"), Bytes([1, 2]))]))");
  EXPECT_EQ(platform::debug::to_debug(tagged), "Tag(1, Bool(true))");
  EXPECT_EQ(platform::debug::to_debug(Value{1.5}), "Float(1.5)");
  EXPECT_EQ(cbor::integer_text({true, 0}), "-1");
  EXPECT_EQ(cbor::integer_text({true, UINT64_MAX}), "-18446744073709551616");
  EXPECT_EQ(cbor::integer_text({false, UINT64_MAX}), "18446744073709551615");
}

}  // namespace
}  // namespace kelvo_lib
