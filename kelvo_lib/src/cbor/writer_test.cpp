#include "kelvo_lib/src/cbor/writer.hpp"

#include <fmt/format.h>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace kelvo_lib::cbor {
namespace {

// What `write` puts into an empty buffer, as hex.
std::string written(const std::function<void(Writer&)>& write) {
  std::vector<std::uint8_t> out;
  Writer writer(out);
  write(writer);
  std::string text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    text += fmt::format("{}{:02X}", i == 0 ? "" : " ", out[i]);
  }
  return text;
}

TEST(CborWriter, WritesShortestHeads) {
  using Int64 = std::numeric_limits<std::int64_t>;
  struct Case {
    std::function<void(Writer&)> write;
    std::string expected;
  };
  const auto letters = [](std::size_t count) {
    std::string hex;
    for (std::size_t i = 0; i < count; ++i)
      hex += " 61";
    return hex;
  };
  const Case cases[] = {
      {[](Writer& w) { w.unsigned_integer(0); }, "00"},
      {[](Writer& w) { w.unsigned_integer(23); }, "17"},
      {[](Writer& w) { w.unsigned_integer(24); }, "18 18"},
      {[](Writer& w) { w.unsigned_integer(255); }, "18 FF"},
      {[](Writer& w) { w.unsigned_integer(256); }, "19 01 00"},
      {[](Writer& w) { w.unsigned_integer(65535); }, "19 FF FF"},
      {[](Writer& w) { w.unsigned_integer(65536); }, "1A 00 01 00 00"},
      {[](Writer& w) { w.unsigned_integer(0x1'0000'0000); }, "1B 00 00 00 01 00 00 00 00"},
      {[](Writer& w) { w.signed_integer(0); }, "00"},
      {[](Writer& w) { w.signed_integer(-1); }, "20"},
      {[](Writer& w) { w.signed_integer(-24); }, "37"},
      {[](Writer& w) { w.signed_integer(-25); }, "38 18"},
      {[](Writer& w) { w.signed_integer(std::numeric_limits<std::int32_t>::min()); },
       "3A 7F FF FF FF"},
      {[](Writer& w) { w.signed_integer(Int64::min()); }, "3B 7F FF FF FF FF FF FF FF"},
      {[](Writer& w) { w.signed_integer(Int64::max()); }, "1B 7F FF FF FF FF FF FF FF"},
      {[](Writer& w) { w.text(""); }, "60"},
      {[](Writer& w) { w.text("\u00fc"); }, "62 C3 BC"},
      {[](Writer& w) { w.text(std::string(24, 'a')); }, "78 18" + letters(24)},
      {[](Writer& w) { w.text(std::string(256, 'a')); }, "79 01 00" + letters(256)},
      {[](Writer& w) { w.array_header(0); }, "80"},
      {[](Writer& w) { w.array_header(24); }, "98 18"},
      {[](Writer& w) { w.map_header(0); }, "A0"},
      {[](Writer& w) { w.map_header(65536); }, "BA 00 01 00 00"},
      {[](Writer& w) { w.boolean(false); }, "F4"},
      {[](Writer& w) { w.boolean(true); }, "F5"},
      {[](Writer& w) { w.null(); }, "F6"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(written(c.write), c.expected);
}

}  // namespace
}  // namespace kelvo_lib::cbor
