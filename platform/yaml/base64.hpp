#pragma once

// Standard base64 (with "=" padding) as YAML's binary scalars hold it; white space between the
// characters is ignored.

#include <optional>
#include <string>
#include <string_view>

namespace platform::yaml {

std::optional<std::string> decode_base64(std::string_view text);

}  // namespace platform::yaml
