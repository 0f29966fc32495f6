#pragma once

// The value of the top-level --color option.

namespace kelvo {

enum class ColorMode { Auto, Never, Always };

}  // namespace kelvo
