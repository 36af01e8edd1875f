// The encoding of the save file and of its preferences backup.
#pragma once

#include <string_view>

namespace orvo {

enum class SaveFormat { Binary = 0, JSON = 1 };

constexpr std::string_view ToString(SaveFormat format) { return format == SaveFormat::Binary ? "Binary" : "JSON"; }

}  // namespace orvo
