#include "platform/os/temp_dir.hpp"

#include <windows.h>
#include <aclapi.h>
#include <fstream>
#include <memory>
#include <sddl.h>
#include <vector>

#include <gtest/gtest.h>

namespace platform::os {
namespace {

// The user this process runs as.
std::vector<unsigned char> current_user() {
  HANDLE token = nullptr;
  OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<unsigned char> user(size);
  GetTokenInformation(token, TokenUser, user.data(), size, &size);
  CloseHandle(token);
  return user;
}

struct AccessList {
  bool protected_from_inheritance = false;
  // Each entry: whether it allows, whom, what and how it passes on.
  struct Entry {
    bool allows = false;
    bool for_current_user = false;
    ACCESS_MASK rights = 0;
    BYTE flags = 0;
  };
  std::vector<Entry> entries;
};

AccessList access_list(const std::filesystem::path& path) {
  PACL list = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  EXPECT_EQ(GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                  nullptr, &list, nullptr, &descriptor),
            ERROR_SUCCESS);
  const std::unique_ptr<void, decltype(&LocalFree)> owner(descriptor, &LocalFree);
  AccessList result;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  GetSecurityDescriptorControl(descriptor, &control, &revision);
  result.protected_from_inheritance = (control & SE_DACL_PROTECTED) != 0;
  const std::vector<unsigned char> user = current_user();
  const PSID user_sid = reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid;
  for (DWORD i = 0; list != nullptr && i < list->AceCount; ++i) {
    void* ace = nullptr;
    GetAce(list, i, &ace);
    const auto* header = static_cast<ACE_HEADER*>(ace);
    AccessList::Entry entry{header->AceType == ACCESS_ALLOWED_ACE_TYPE, false, 0, header->AceFlags};
    if (entry.allows) {
      auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
      entry.for_current_user = EqualSid(&allowed->SidStart, user_sid) != 0;
      entry.rights = allowed->Mask;
    }
    result.entries.push_back(entry);
  }
  return result;
}

// Whether what is made in `folder` keeps the access list it is given. Wine keeps access lists only
// where it can store them beside the file, in extended attributes of the host's file system.
bool keeps_access_lists(const std::filesystem::path& folder) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  EXPECT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
      L"D:P(A;OICI;FA;;;WD)", SDDL_REVISION_1, &descriptor, nullptr));
  const std::unique_ptr<void, decltype(&LocalFree)> owner(descriptor, &LocalFree);
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  const std::filesystem::path probe = folder / "probe";
  EXPECT_TRUE(CreateDirectoryW(probe.c_str(), &attributes));
  const bool kept = access_list(probe).protected_from_inheritance;
  RemoveDirectoryW(probe.c_str());
  return kept;
}

TEST(OsTempDir, GrantsItsOwnerAloneAndPassesThatOnToWhatIsMadeInIt) {
  auto dir = TempDir::create();
  ASSERT_TRUE(dir) << dir.error().message();
  if (!keeps_access_lists(dir->path()))
    GTEST_SKIP() << "the file system keeps no access lists";
  const AccessList directory = access_list(dir->path());
  EXPECT_TRUE(directory.protected_from_inheritance);
  ASSERT_EQ(directory.entries.size(), 1u);
  EXPECT_TRUE(directory.entries[0].allows);
  EXPECT_TRUE(directory.entries[0].for_current_user);
  EXPECT_EQ(directory.entries[0].rights, static_cast<ACCESS_MASK>(FILE_ALL_ACCESS));
  EXPECT_EQ(directory.entries[0].flags, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE);

  std::ofstream(dir->path() / "tasks.toml") << "x";
  std::filesystem::create_directory(dir->path() / "1");
  for (const char* name : {"tasks.toml", "1"}) {
    SCOPED_TRACE(name);
    const AccessList made = access_list(dir->path() / name);
    ASSERT_EQ(made.entries.size(), 1u);
    EXPECT_TRUE(made.entries[0].allows);
    EXPECT_TRUE(made.entries[0].for_current_user);
    EXPECT_EQ(made.entries[0].rights, static_cast<ACCESS_MASK>(FILE_ALL_ACCESS));
    EXPECT_TRUE(made.entries[0].flags & INHERITED_ACE);
  }
}

}  // namespace
}  // namespace platform::os
