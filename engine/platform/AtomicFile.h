// Whole-file reads and replacements. A replaced file holds either its old content or the new one,
// never a part of either, even when the process dies in the middle of the write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace engine {

// Writes bytes as the whole content of path: a temporary file in the same folder is written and
// flushed to the device, renamed over the old file, and the folder itself is flushed so that the
// rename survives a power cut. The folder must exist. Throws std::system_error naming the file and
// the step that failed; the old file is then left as it was.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// The whole content of a file. Throws std::system_error when it cannot be read.
std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path);

}  // namespace engine
