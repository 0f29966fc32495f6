#include <windows.h>
#include <knownfolders.h>
#include <memory>
#include <objbase.h>
#include <shlobj.h>

#include "platform/os/known_folders.hpp"

namespace platform::os {
namespace {

// The folder's path as the system gives it, unpaired surrogates included.
std::optional<std::filesystem::path> known_folder(REFKNOWNFOLDERID id) {
  wchar_t* text = nullptr;
  const HRESULT result = SHGetKnownFolderPath(id, 0, nullptr, &text);
  // The buffer is the caller's to release, whether or not the call succeeded.
  const std::unique_ptr<wchar_t, decltype(&CoTaskMemFree)> owner(text, &CoTaskMemFree);
  if (FAILED(result) || text == nullptr) {
    return std::nullopt;
  }
  return std::filesystem::path(text);
}

}  // namespace

std::optional<std::filesystem::path> roaming_data_folder() {
  return known_folder(FOLDERID_RoamingAppData);
}

std::optional<std::filesystem::path> local_data_folder() {
  return known_folder(FOLDERID_LocalAppData);
}

std::optional<std::filesystem::path> home_folder() {
  return known_folder(FOLDERID_Profile);
}

}  // namespace platform::os
