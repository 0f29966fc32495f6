#pragma once

// Reading a settings document from a text, for the tests of the settings readers.

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "kelvo_lib/src/settings/document.hpp"

namespace kelvo_lib::testing {

inline YamlResult<Settings> read_document(std::string_view text) {
  std::size_t offset = 0;
  auto source = [&](std::span<char> buffer) -> platform::Expected<std::size_t, platform::IoError> {
    std::size_t count = std::min(buffer.size(), text.size() - offset);
    std::memcpy(buffer.data(), text.data() + offset, count);
    offset += count;
    return count;
  };
  return read_settings_document(source, kSettingsReaderOptions);
}

}  // namespace kelvo_lib::testing
