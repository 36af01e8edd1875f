// Base64 text of bytes (standard alphabet, padded), as the preferences backup keeps the save file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvo {

std::string Base64Encode(std::span<const uint8_t> bytes);
// Throws std::invalid_argument on text that is not padded standard Base64.
std::vector<uint8_t> Base64Decode(std::string_view text);

}  // namespace orvo
