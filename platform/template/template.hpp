#pragma once

// A text template engine with double-brace variables, and nothing more: "{{ name }}",
// "{{name}}" and "{{{ name }}}" insert the variable's value as it stands (no escaping of any
// kind). Rendering is strict: a name that the data lacks fails instead of inserting nothing.

#include <map>
#include <string>
#include <string_view>

#include "platform/base/expected.hpp"

namespace platform::templates {

using Variables = std::map<std::string, std::string>;

struct RenderError {
  // What went wrong and at which byte of the template, e.g.
  // "unknown variable 'name' in expression at byte 4".
  std::string message;
};

// Values are inserted once and never rendered again, so braces inside them stay as they are.
Expected<std::string, RenderError> render(std::string_view source, const Variables& variables);

}  // namespace platform::templates
