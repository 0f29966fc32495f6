#include "kelvo_lib/src/settings/configuration.hpp"

#include <fstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "platform/log/event.hpp"
#include "platform/os/known_folders.hpp"
#include "platform/os/path_text.hpp"
#include "platform/os/platform_test_support.hpp"
#include "platform/os/scoped_env.hpp"
#include "platform/os/temp_dir.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

namespace fs = std::filesystem;
using std::nullopt;

// A working directory of its own for every test; on POSIX a roaming data folder and a home too.
class SettingsSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_);
    root_ = dir_->path();
#ifdef _WIN32
    // The roaming folder is the system's (a test prefix's under Wine): the tests write their file
    // there, never over a configuration that exists, and remove it afterwards.
    roaming_ = platform::os::roaming_data_folder().value() / "kelvo";
    if (fs::exists(roaming_file()))
      GTEST_SKIP() << "a configuration exists at " << roaming_file().string();
    fs::create_directories(roaming_);
    remove_roaming_file_ = true;
#else
    roaming_ = root_ / "roaming" / "kelvo";
    fs::create_directories(roaming_);
    fs::create_directories(root_ / "home");
    env_.set("XDG_CONFIG_HOME", platform::os::path_to_text(root_ / "roaming"))
        .set("HOME", platform::os::path_to_text(root_ / "home"));
#endif
    fs::create_directories(root_ / "work");
    env_.set("KELVO_CONFIG_PATH", nullopt);
    previous_directory_ = fs::current_path();
    fs::current_path(root_ / "work");
    sink_.emplace(capture_);
  }
  void TearDown() override {
    if (!previous_directory_.empty())
      fs::current_path(previous_directory_);
    if (remove_roaming_file_)
      fs::remove_all(roaming_file());
  }

  fs::path roaming_file() const {
    return roaming_ / "kelvo.yml";
  }
  static void write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::trunc) << text;
  }
  std::vector<std::string> events() const {
    std::vector<std::string> messages;
    for (const auto& event : capture_->events()) {
      if (event.target == "kelvo_lib::settings" && event.level == platform::log::Level::Info) {
        messages.push_back(event.message);
      }
    }
    return messages;
  }
  static std::string quoted(const fs::path& path) {
    return platform::os::quote_path(path);
  }

  platform::Expected<platform::os::TempDir, platform::IoError> dir_ =
      platform::os::TempDir::create();
  fs::path root_;
  fs::path roaming_;
  bool remove_roaming_file_ = false;
  platform::os::ScopedEnv env_;
  fs::path previous_directory_;
  std::shared_ptr<platform::log::CaptureSink> capture_ =
      std::make_shared<platform::log::CaptureSink>();
  std::optional<platform::log::ScopedSink> sink_;
};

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
#ifdef _WIN32
  // A directory cannot be opened as a file; an empty path names no folder.
  const int directory_code = ERROR_ACCESS_DENIED;
  const int empty_path_code = ERROR_PATH_NOT_FOUND;
#else
  const int directory_code = EISDIR;
  const int empty_path_code = ENOENT;
#endif
  const struct {
    std::optional<fs::path> config;
    std::optional<std::string> environment;
    std::string expected;
  } cases[] = {
      {root_ / "explicit.yml", nullopt, "port 3"},
      {nullopt, explicit_text, "port 3"},
      {root_ / "missing.yml", explicit_text,
       error(quoted(root_ / "missing.yml"), platform::os::testing::kNotFound)},
      {root_, nullopt, error(quoted(root_), directory_code)},
      {nullopt, "", error("\"\"", empty_path_code)},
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

// A found file that cannot be opened: on POSIX one the user may not read, which needs a user
// other than root (as root, a child process drops to an unprivileged user first); on Windows one
// that another handle holds open without sharing.
TEST_F(SettingsSearch, AFoundFileThatCannotBeOpenedEndsTheSearch) {
  write(roaming_file(), "shared: {port: '1'}");
  write("kelvo.yml", "shared: {port: '2'}");
  auto outcome = [] {
    auto loaded = read_configuration(nullopt);
    return loaded ? std::string("read") : loaded.error().message();
  };
  const auto expected = [&](int code) {
    return "I/O error at path " + quoted(roaming_file()) + " while opening config file.:\n" +
           platform::IoError::from_os(code).message();
  };
#ifdef _WIN32
  const HANDLE holder = CreateFileW(roaming_file().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  const std::string result = outcome();
  CloseHandle(holder);
  EXPECT_EQ(result, expected(ERROR_SHARING_VIOLATION));
#else
  fs::permissions(roaming_file(), fs::perms::none);
  fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  if (geteuid() != 0) {
    EXPECT_EQ(outcome(), expected(EACCES));
    return;
  }
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipe_ends[0]);
    std::string text = setgid(65534) == 0 && setuid(65534) == 0 ? outcome() : "setuid failed";
    ssize_t written = ::write(pipe_ends[1], text.data(), text.size());
    _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
  }
  close(pipe_ends[1]);
  std::string received;
  char buffer[512];
  for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
    received.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(received, expected(EACCES));
#endif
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
