#include <windows.h>
#include <memory>
#include <random>
#include <sddl.h>
#include <string>
#include <vector>

#include "platform/os/filled_wide_text_windows.hpp"
#include "platform/os/os_error.hpp"
#include "platform/os/temp_dir.hpp"

namespace platform::os {
namespace {

// The SID of the user this process runs as, in its text form (S-1-5-21-...).
Expected<std::wstring, IoError> current_user_sid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
    return Unexpected{last_os_error()};
  const std::unique_ptr<void, decltype(&CloseHandle)> token_owner(token, &CloseHandle);
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<unsigned char> buffer(size);
  if (size == 0 || !GetTokenInformation(token, TokenUser, buffer.data(), size, &size))
    return Unexpected{last_os_error()};
  wchar_t* text = nullptr;
  if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text))
    return Unexpected{last_os_error()};
  const std::unique_ptr<wchar_t, decltype(&LocalFree)> text_owner(text, &LocalFree);
  return std::wstring(text);
}

// A security descriptor whose protected DACL grants everything to the user alone, for the
// directory and, inherited, for everything made in it.
class OwnerOnlyDescriptor {
 public:
  static Expected<OwnerOnlyDescriptor, IoError> create() {
    auto sid = current_user_sid();
    if (!sid)
      return Unexpected{std::move(sid).error()};
    const std::wstring sddl = L"D:P(A;OICI;FA;;;" + *sid + L")";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                              &descriptor, nullptr)) {
      return Unexpected{last_os_error()};
    }
    return OwnerOnlyDescriptor(descriptor);
  }

  SECURITY_ATTRIBUTES attributes() const {
    return SECURITY_ATTRIBUTES{sizeof(SECURITY_ATTRIBUTES), descriptor_.get(), FALSE};
  }

 private:
  explicit OwnerOnlyDescriptor(PSECURITY_DESCRIPTOR descriptor)
      : descriptor_(descriptor, &LocalFree) {}
  std::unique_ptr<void, decltype(&LocalFree)> descriptor_;
};

// The folder that TMP, TEMP or the system names for temporary files, which must be a directory.
// The standard library's temp_directory_path gives the C library's errno where the system's own
// error is wanted.
Expected<std::filesystem::path, IoError> temp_folder() {
  auto text = filled_wide_text(&GetTempPathW);
  if (!text)
    return Unexpected{std::move(text).error()};
  // The text ends in a separator, which would make the system look for a folder and call a file
  // that stands there a missing path.
  std::filesystem::path folder = std::filesystem::path(std::move(*text)).parent_path();
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return Unexpected{last_os_error()};
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
    return Unexpected{IoError::from_os(ERROR_DIRECTORY)};
  return folder;
}

std::wstring random_suffix(std::mt19937& generator) {
  constexpr std::wstring_view kAlphabet =
      L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::wstring suffix;
  for (int i = 0; i < 6; ++i)
    suffix += kAlphabet[pick(generator)];
  return suffix;
}

}  // namespace

Expected<TempDir, IoError> TempDir::create() {
  auto base = temp_folder();
  if (!base) {
    return Unexpected{std::move(base).error()};
  }
  auto descriptor = OwnerOnlyDescriptor::create();
  if (!descriptor) {
    return Unexpected{std::move(descriptor).error()};
  }
  SECURITY_ATTRIBUTES attributes = descriptor->attributes();
  std::mt19937 generator{std::random_device{}()};
  // A name taken by another directory is tried again with other letters.
  constexpr int kAttempts = 100;
  for (int attempt = 1;; ++attempt) {
    std::filesystem::path path = *base / (L"kelvo-" + random_suffix(generator));
    if (CreateDirectoryW(path.c_str(), &attributes)) {
      return TempDir(std::move(path));
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS || attempt == kAttempts) {
      return Unexpected{last_os_error()};
    }
  }
}

}  // namespace platform::os
