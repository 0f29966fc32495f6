#include "kelvo_lib/src/settings/paths.hpp"

#include "platform/os/path_text.hpp"
#include "platform/os/platform_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

using std::nullopt;
using Path = std::filesystem::path;

TEST(SettingsExpandTilde, ReplacesOnlyALeadingTildeBeforeASeparator) {
  const Path home = "/home/u";
  const std::string not_unicode(platform::os::testing::kNotUnicode);
  const struct {
    Path configured;
    std::optional<Path> home;
    Path expected;
  } cases[] = {
      {"~", home, "/home/u"},
      {"~/kelvo", home, "/home/u/kelvo"},
      {"~\\kelvo", home, "/home/u\\kelvo"},
      {"~other/x", home, "~other/x"},
      {"x/~/y", home, "x/~/y"},
      {"", home, ""},
      {"~/x", nullopt, "~/x"},
      // A home directory that is not valid Unicode is not used.
      {"~/x", platform::os::path_from_text("/home/" + not_unicode), "~/x"},
      // The result is built from the lossy text of the configured path.
      {platform::os::path_from_text("~/" + not_unicode), home,
       platform::os::path_from_text("/home/u/\xEF\xBF\xBD")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(expand_tilde(c.configured, c.home), c.expected) << c.configured;
  }
}

TEST(SettingsDerivedPaths, FallBackToTheLocalDataFolderThenToTheCurrentDirectory) {
  const UserFolders with_data{Path("/home/u"), Path("/data")};
  const UserFolders without_data{Path("/home/u"), nullopt};
  const SharedSettings unset;
  SharedSettings with_directory;
  with_directory.kelvo_directory = "~/pd";
  SharedSettings all_set = with_directory;
  all_set.daemon_cert = "~/c.pem";
  all_set.shared_secret_path = "s";

  const struct {
    const SharedSettings& shared;
    const UserFolders& folders;
    Path directory;
    Path certificate;
    Path secret;
  } cases[] = {
      {unset, with_data, "/data/kelvo", "/data/kelvo/certs/daemon.cert",
       "/data/kelvo/shared_secret"},
      {unset, without_data, "./kelvo", "./kelvo/certs/daemon.cert", "./kelvo/shared_secret"},
      {with_directory, without_data, "/home/u/pd", "/home/u/pd/certs/daemon.cert",
       "/home/u/pd/shared_secret"},
      {all_set, with_data, "/home/u/pd", "/home/u/c.pem", "s"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kelvo_directory_path(c.shared, c.folders), c.directory);
    EXPECT_EQ(daemon_cert_path(c.shared, c.folders), c.certificate);
    EXPECT_EQ(shared_secret_file(c.shared, c.folders), c.secret);
  }
}

}  // namespace
}  // namespace kelvo_lib
