#include "kelvo_lib/src/settings/configuration.hpp"

#include "kelvo_lib/src/settings/configuration_test_support.hpp"
#include "platform/os/platform_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

namespace fs = std::filesystem;
using std::nullopt;
using testing::SettingsSearch;

TEST_F(SettingsSearch, WithoutAFileTheDefaultsStandIn) {
  auto loaded = read_configuration(nullopt);
  ASSERT_TRUE(loaded) << loaded.error().message();
  EXPECT_FALSE(loaded->file_found);
  EXPECT_TRUE(loaded->settings == Settings{});
  EXPECT_EQ(events(), (std::vector<std::string>{
                          "Parsing config files",
                          "Checking path: " + quoted(roaming_file()),
                          "Checking path: " + quoted(fs::path(".") / "kelvo.yml"),
                          "No config file found. Use default config.",
                      }));
}

TEST_F(SettingsSearch, TheRoamingFolderComesBeforeTheCurrentDirectory) {
  write(roaming_file(), "shared: {port: '1'}");
  write("kelvo.yml", "shared: {port: '2'}");
  auto loaded = read_configuration(nullopt);
  ASSERT_TRUE(loaded) << loaded.error().message();
  EXPECT_TRUE(loaded->file_found);
  EXPECT_EQ(loaded->settings.shared.port, "1");
  EXPECT_EQ(events(), (std::vector<std::string>{
                          "Parsing config files",
                          "Checking path: " + quoted(roaming_file()),
                          "Found config file at: " + quoted(roaming_file()),
                      }));
}

TEST_F(SettingsSearch, ADirectoryNamedLikeTheFileIsPassedOver) {
  fs::create_directory(roaming_file());
  write("kelvo.yml", "shared: {port: '2'}");
  auto loaded = read_configuration(nullopt);
  ASSERT_TRUE(loaded) << loaded.error().message();
  EXPECT_EQ(loaded->settings.shared.port, "2");
  EXPECT_EQ(events().back(), "Found config file at: " + quoted(fs::path(".") / "kelvo.yml"));
}

TEST_F(SettingsSearch, NullDocumentsAreFoundFilesWithDefaults) {
  write("kelvo.yml", "~");
  auto loaded = read_configuration(nullopt);
  ASSERT_TRUE(loaded) << loaded.error().message();
  EXPECT_TRUE(loaded->file_found);
  EXPECT_TRUE(loaded->settings == Settings{});
}

TEST_F(SettingsSearch, ReaderErrorsBecomeConfigDeserialization) {
  write("kelvo.yml", "client: {dark_mode: 1}");
  auto loaded = read_configuration(nullopt);
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error().message(),
            "Error while reading configuration:\ninvalid boolean at line 1 column 21");
}

TEST_F(SettingsSearch, AGivenPathIsReadWithoutFallingBack) {
  write(roaming_file(), "shared: {port: '1'}");
  write(root_ / "explicit.yml", "shared: {port: '3'}");
  const std::string explicit_text = platform::os::path_to_text(root_ / "explicit.yml");
  const auto error = [](const std::string& path_text, int code) {
    return "I/O error at path " + path_text + " while opening config file:\n" +
           platform::IoError::from_os(code).message();
  };
  const struct {
    std::optional<fs::path> config;
    std::optional<std::string> environment;
    std::string expected;
  } cases[] = {
      {root_ / "explicit.yml", nullopt, "port 3"},
      {nullopt, explicit_text, "port 3"},
      {root_ / "missing.yml", explicit_text,
       error(quoted(root_ / "missing.yml"), platform::os::testing::kNotFound)},
      {root_, nullopt, error(quoted(root_), platform::os::testing::kDirectoryOpened)},
      {nullopt, "", error("\"\"", platform::os::testing::kEmptyPath)},
      // A value that is not valid Unicode counts as unset: the search runs.
      {nullopt, std::string(platform::os::testing::kNotUnicode) + ".yml", "port 1"},
  };
  for (const auto& c : cases) {
    platform::os::ScopedEnv env;
    env.set("KELVO_CONFIG_PATH", c.environment);
    auto loaded = read_configuration(c.config);
    std::string outcome =
        loaded ? "port " + loaded->settings.shared.port : loaded.error().message();
    EXPECT_EQ(outcome, c.expected)
        << c.config.value_or("<none>") << " " << c.environment.value_or("<unset>");
  }
  // Only the search logs.
  EXPECT_EQ(events().front(), "Parsing config files");
  EXPECT_EQ(events().size(), 3u);
}

TEST(SettingsApplyProfile, ReplacesWholeSectionsAndRemovesTheProfile) {
  Settings settings;
  settings.client.read_local_logs = false;
  settings.shared.port = "1";
  settings.daemon.callback_log_lines = 3;
  ProfileSettings dark;
  dark.client.dark_mode = true;
  settings.profiles["dark"] = dark;
  settings.profiles["other"] = ProfileSettings{};

  ASSERT_TRUE(apply_profile(settings, "dark"));
  EXPECT_TRUE(settings.client.dark_mode);
  EXPECT_TRUE(settings.client.read_local_logs);
  EXPECT_TRUE(settings.shared == SharedSettings{});
  EXPECT_TRUE(settings.daemon == DaemonSettings{});
  EXPECT_EQ(settings.profiles.count("dark"), 0u);
  EXPECT_EQ(settings.profiles.count("other"), 1u);

  const Settings before = settings;
  for (std::string_view name : {"dark", "Other", ""}) {
    auto applied = apply_profile(settings, name);
    ASSERT_FALSE(applied);
    EXPECT_EQ(applied.error().message(),
              "Error while reading configuration:\nCouldn't find "
              "profile with name \"" +
                  std::string(name) + "\"");
    EXPECT_TRUE(settings == before);
  }
}

}  // namespace
}  // namespace kelvo_lib
