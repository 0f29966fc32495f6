#pragma once

// Whether a text is an IP address written out, as the system's own parser reads one.

#include <string>

namespace platform::os {

// Dotted decimal: 127.0.0.1.
bool is_ipv4_literal(const std::string& text);
// Colon-separated hexadecimal groups, without brackets or zone: ::1, fe80::1.
bool is_ipv6_literal(const std::string& text);

}  // namespace platform::os
