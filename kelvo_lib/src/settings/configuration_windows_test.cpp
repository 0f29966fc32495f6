#include "kelvo_lib/src/settings/configuration.hpp"

#include <windows.h>

#include "kelvo_lib/src/settings/configuration_test_support.hpp"
#include "platform/os/known_folders.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace testing {

// The system's roaming folder (a test prefix's under Wine): the tests write their file there,
// never over a configuration that exists, and remove it afterwards.
void SettingsSearch::prepare_roaming_folder() {
  roaming_ = platform::os::roaming_data_folder().value() / "kelvo";
  if (std::filesystem::exists(roaming_file()))
    GTEST_SKIP() << "a configuration exists at " << roaming_file().string();
  std::filesystem::create_directories(roaming_);
  remove_roaming_file_ = true;
}

}  // namespace testing

namespace {

using testing::SettingsSearch;

// A found file that another handle holds open without sharing.
TEST_F(SettingsSearch, AFoundFileThatCannotBeOpenedEndsTheSearch) {
  write(roaming_file(), "shared: {port: '1'}");
  write("kelvo.yml", "shared: {port: '2'}");
  const HANDLE holder = CreateFileW(roaming_file().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  const std::string result = search_outcome();
  CloseHandle(holder);
  EXPECT_EQ(result, open_failure(ERROR_SHARING_VIOLATION));
}

}  // namespace
}  // namespace kelvo_lib
