#pragma once

// The whole configuration: three sections and the named profiles that can replace them.

#include <string>
#include <unordered_map>

#include "kelvo_lib/src/settings/client_settings.hpp"
#include "kelvo_lib/src/settings/daemon_settings.hpp"
#include "kelvo_lib/src/settings/shared_settings.hpp"

namespace kelvo_lib {

struct ProfileSettings {
  ClientSettings client;
  DaemonSettings daemon;
  SharedSettings shared;

  friend bool operator==(const ProfileSettings&, const ProfileSettings&) = default;
};

struct Settings {
  ClientSettings client;
  DaemonSettings daemon;
  SharedSettings shared;
  std::unordered_map<std::string, ProfileSettings> profiles;

  friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace kelvo_lib
