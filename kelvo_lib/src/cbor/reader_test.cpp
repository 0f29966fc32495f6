#include "kelvo_lib/src/cbor/reader.hpp"

#include <fmt/format.h>

#include "kelvo_lib/src/cbor/cbor_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib::cbor {
namespace {

using testing::from_hex;

std::string pulled(std::string_view hex) {
  const auto message = from_hex(hex);
  Reader reader(message);
  const auto header = reader.pull();
  if (!header)
    return header.error().text();
  return fmt::format("major {} argument {} indefinite {} number {} end {}",
                     static_cast<int>(header->major), header->argument, header->indefinite,
                     header->number, reader.position());
}

TEST(CborReader, PullsHeadersAndRefusesWhatCborDoesNotAllow) {
  const struct {
    const char* hex;
    std::string expected;
  } cases[] = {
      {"17", "major 0 argument 23 indefinite false number 0 end 1"},
      {"18 18", "major 0 argument 24 indefinite false number 0 end 2"},
      {"3b ffffffffffffffff",
       "major 1 argument 18446744073709551615 indefinite false number 0 end 9"},
      {"5f", "major 2 argument 0 indefinite true number 0 end 1"},
      {"7a 00010000", "major 3 argument 65536 indefinite false number 0 end 5"},
      {"9f", "major 4 argument 0 indefinite true number 0 end 1"},
      {"bf", "major 5 argument 0 indefinite true number 0 end 1"},
      {"d9 d9f7", "major 6 argument 55799 indefinite false number 0 end 3"},
      {"f6", "major 7 argument 22 indefinite false number 0 end 1"},
      {"f8 ff", "major 7 argument 255 indefinite false number 0 end 2"},
      {"f9 3e00", "major 8 argument 15872 indefinite false number 1.5 end 3"},
      {"f9 0001", "major 8 argument 1 indefinite false number 5.960464477539063e-08 end 3"},
      {"f9 fc00", "major 8 argument 64512 indefinite false number -inf end 3"},
      {"fa 47c35000", "major 8 argument 1203982336 indefinite false number 100000 end 5"},
      {"fb 3ff8000000000000",
       "major 8 argument 4609434218613702656 indefinite false number 1.5 end 9"},
      {"ff", "major 9 argument 0 indefinite false number 0 end 1"},
      // Reserved additional information and indefinite lengths where none is allowed.
      {"1c", "Syntax(0)"},
      {"5e", "Syntax(0)"},
      {"fd", "Syntax(0)"},
      {"1f", "Syntax(0)"},
      {"3f", "Syntax(0)"},
      {"df", "Syntax(0)"},
      // A two-byte simple value must not repeat one that fits the initial byte.
      {"f8 00", "Syntax(0)"},
      {"f8 14", "Syntax(0)"},
      {"f8 1f", "Syntax(0)"},
      {"f8 20", "major 7 argument 32 indefinite false number 0 end 2"},
      // The message ends inside the header.
      {"", "Io(Custom { kind: UnexpectedEof, error: \"failed to fill whole buffer\" })"},
      {"19 01", "Io(Custom { kind: UnexpectedEof, error: \"failed to fill whole buffer\" })"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pulled(c.hex), c.expected) << c.hex;
}

TEST(CborReader, PutBackHeaderIsPulledAgainAndHoldsThePosition) {
  const auto message = from_hex("c1 18 2a 01");
  Reader reader(message);
  const Header tag = *reader.pull();
  const Header first = *reader.pull_skipping_tags();
  EXPECT_TRUE(tag.is_tag(1));
  EXPECT_EQ(first.argument, 42u);
  EXPECT_EQ(first.offset, 1u);
  EXPECT_EQ(reader.position(), 3u);

  reader.put_back(first);
  EXPECT_EQ(reader.position(), 1u);
  const Header again = *reader.pull();
  EXPECT_EQ(again.argument, 42u);
  EXPECT_EQ(reader.position(), 3u);
  EXPECT_EQ(reader.pull()->argument, 1u);
}

TEST(CborReader, ContentIsReadOnlyWhenTheMessageHoldsIt) {
  const auto message = from_hex("63 61 62");
  Reader reader(message);
  const Header text = *reader.pull();
  EXPECT_EQ(testing::outcome(reader.read_content(text.argument)),
            "Io(Custom { kind: UnexpectedEof, error: \"failed to fill whole buffer\" })");

  // A length near 2^64 must not wrap around the bounds check.
  const auto huge = from_hex("7b ffffffffffffffff 61");
  Reader huge_reader(huge);
  const Header huge_text = *huge_reader.pull();
  EXPECT_FALSE(huge_reader.read_content(huge_text.argument).has_value());
}

TEST(CborReader, NestingBudgetRunsOutAfterItsLevels) {
  const std::vector<std::uint8_t> empty;
  Reader reader(empty, kScratchSize, 2);
  EXPECT_TRUE(reader.take_level());
  EXPECT_TRUE(reader.take_level());
  EXPECT_EQ(testing::outcome(reader.take_level()), "RecursionLimitExceeded");
  reader.give_level();
  EXPECT_TRUE(reader.take_level());
}

}  // namespace
}  // namespace kelvo_lib::cbor
