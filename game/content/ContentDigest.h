// A short fingerprint of the content that decides play: levels.json and the .json files under
// houses/ and rooms/ (fonts, sounds and pictures change nothing a touch does).
#pragma once

#include <filesystem>
#include <string>

namespace house {

class ContentDigest {
public:
    // 16 hex digits; the same files with the same bytes give the same digest on every machine.
    // A file that cannot be read throws std::runtime_error naming it.
    static std::string Of(const std::filesystem::path& contentFolder);
};

}  // namespace house
