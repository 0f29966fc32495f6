#include "kelvo_lib/src/settings/document.hpp"

#include "kelvo_lib/src/settings/settings_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

using testing::read_document;

std::string nested(int depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

TEST(SettingsDocument, NullOrEmptyDocumentsGiveTheDefaults) {
  for (std::string_view document :
       {"", "# only a comment\n", "---\n", "~", "null", "Null", "NULL", "!!null", "!!null x", "{}",
        "client:\ndaemon: ~\nshared: NULL\nprofiles:"}) {
    auto settings = read_document(document);
    ASSERT_TRUE(settings) << document << ": " << settings.error().to_string();
    EXPECT_TRUE(*settings == Settings{}) << document;
  }
}

TEST(SettingsDocument, RefusesWhatIsNotOneMapping) {
  const struct {
    std::string document;
    std::string error;
  } cases[] = {
      {"'null'", "expected mapping start at line 1 column 1"},
      {"word", "expected mapping start at line 1 column 1"},
      {"5", "expected mapping start at line 1 column 1"},
      {"- a", "expected mapping start at line 1 column 1"},
      {"client: {}\n---\nclient: {}",
       "multiple YAML documents detected; the input must hold a single document at line 3 "
       "column 1"},
      {"~\n---\n~",
       "multiple YAML documents detected; the input must hold a single document at line 3 "
       "column 1"},
      {"~: 1", "cannot deserialize null into string at line 1 column 1"},
      {"? \n: 1", "cannot deserialize null into string at line 1 column 2"},
      {"!!int 5: 1", "cannot deserialize tagged scalar into string at line 1 column 1"},
      {"? [a]\n: 1", "unexpected end of input at line 1 column 3"},
      {"client: {}\nclient: {}", "repeated mapping key `client` at line 2 column 1"},
      {"!x client: {}\nclient: {}", "duplicate field `client` at line 2 column 1"},
      {"client: {}\nprofiles: {a: ~, a: ~}", "repeated mapping key `a` at line 2 column 18"},
      {"x: " + nested(64),
       "budget breached: nesting depth reached 65, the limit is 64 at line 1 "
       "column 67"},
  };
  for (const auto& c : cases) {
    auto settings = read_document(c.document);
    ASSERT_FALSE(settings) << c.document;
    EXPECT_EQ(settings.error().to_string(), c.error) << c.document;
  }
}

TEST(SettingsDocument, OtherKeysAreSkipped) {
  for (std::string_view document : {"Client: {dark_mode: true}", "clients: {dark_mode: true}",
                                    "'': 1", "!!str null: 1", "other: [1, {a: b}]"}) {
    auto settings = read_document(document);
    ASSERT_TRUE(settings) << document << ": " << settings.error().to_string();
    EXPECT_TRUE(*settings == Settings{}) << document;
  }
  auto deep = read_document("x: " + nested(63));
  EXPECT_TRUE(deep) << deep.error().to_string();
}

TEST(SettingsDocument, ReadsSectionsAndProfilesInAnyOrder) {
  auto settings = read_document(
      "profiles:\n"
      "  remote: {shared: {host: example.org}, profiles: 5}\n"
      "  empty: ~\n"
      "  dark:\n"
      "    client: {dark_mode: true}\n"
      "client: {read_local_logs: false}\n"
      "base: &base {client: {dark_mode: true}}\n"
      "<<: *base\n");
  ASSERT_TRUE(settings) << settings.error().to_string();
  EXPECT_FALSE(settings->client.read_local_logs);
  // The own `client` wins over the merged one.
  EXPECT_FALSE(settings->client.dark_mode);
  ASSERT_EQ(settings->profiles.size(), 3u);
  EXPECT_EQ(settings->profiles["remote"].shared.host, "example.org");
  EXPECT_TRUE(settings->profiles["empty"] == ProfileSettings{});
  EXPECT_TRUE(settings->profiles["dark"].client.dark_mode);
}

TEST(SettingsDocument, Utf16ReadsLikeItsUtf8Twin) {
  const std::string utf8 = "shared: {host: h\xC3\xA9}\n";
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("shared: {host: h")) {
    utf16 += {c, '\0'};
  }
  utf16 += "\xE9";
  utf16 += '\0';
  for (char c : std::string("}\n")) {
    utf16 += {c, '\0'};
  }
  auto from_utf8 = read_document(utf8);
  auto from_utf16 = read_document(utf16);
  ASSERT_TRUE(from_utf8 && from_utf16);
  EXPECT_EQ(from_utf16->shared.host, "h\xC3\xA9");
  EXPECT_TRUE(*from_utf16 == *from_utf8);
}

}  // namespace
}  // namespace kelvo_lib
