#pragma once

#include <string_view>

namespace kelvo {

// Whether path `a` sorts before `b` component by component, the same on every platform: "\" and
// "/" both separate; repeated and trailing separators and inner "." do not count; components
// order by kind (drive or share prefix, root, ".", "..", named) and named ones by their bytes.
bool path_components_less(std::string_view a, std::string_view b);

}  // namespace kelvo
