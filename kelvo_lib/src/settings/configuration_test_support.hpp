#pragma once

// What the tests of the configuration search share: a fixture that gives every test a working
// directory and a roaming data folder of its own, and reads the search's log. How the roaming
// folder is prepared differs between the systems: prepare_roaming_folder() is defined in
// configuration_posix_test.cpp and configuration_windows_test.cpp.

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kelvo_lib/src/settings/configuration.hpp"
#include "platform/log/event.hpp"
#include "platform/os/io_error.hpp"
#include "platform/os/path_text.hpp"
#include "platform/os/scoped_env_test_support.hpp"
#include "platform/os/temp_dir.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib::testing {

class SettingsSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_);
    root_ = dir_->path();
    prepare_roaming_folder();
    if (IsSkipped())
      return;
    std::filesystem::create_directories(root_ / "work");
    env_.set("KELVO_CONFIG_PATH", std::nullopt);
    previous_directory_ = std::filesystem::current_path();
    std::filesystem::current_path(root_ / "work");
    sink_.emplace(capture_);
  }
  void TearDown() override {
    if (!previous_directory_.empty())
      std::filesystem::current_path(previous_directory_);
    if (remove_roaming_file_)
      std::filesystem::remove_all(roaming_file());
  }

  // Sets roaming_, the folder the search looks in first, and makes it; may skip the test.
  void prepare_roaming_folder();

  std::filesystem::path roaming_file() const { return roaming_ / "kelvo.yml"; }
  static void write(const std::filesystem::path& path, const std::string& text) {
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
  static std::string quoted(const std::filesystem::path& path) {
    return platform::os::quote_path(path);
  }
  // What a search without a given path comes to: "read", or its error's message.
  static std::string search_outcome() {
    auto loaded = read_configuration(std::nullopt);
    return loaded ? std::string("read") : loaded.error().message();
  }
  // The error's message when the roaming file is found but cannot be opened.
  std::string open_failure(int code) const {
    return "I/O error at path " + quoted(roaming_file()) + " while opening config file.:\n" +
           platform::IoError::from_os(code).message();
  }

  platform::Expected<platform::os::TempDir, platform::IoError> dir_ =
      platform::os::TempDir::create();
  std::filesystem::path root_;
  std::filesystem::path roaming_;
  bool remove_roaming_file_ = false;
  platform::os::ScopedEnv env_;
  std::filesystem::path previous_directory_;
  std::shared_ptr<platform::log::CaptureSink> capture_ =
      std::make_shared<platform::log::CaptureSink>();
  std::optional<platform::log::ScopedSink> sink_;
};

}  // namespace kelvo_lib::testing
