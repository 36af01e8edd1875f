// Whole-file reads and replacements. A replaced file holds either its old content or the new one,
// never a part of either, even when the process dies or the power fails in the middle of the write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class FileSystem;

// Writes bytes as the whole content of path: a temporary file of its own is made beside it (never
// one that is there already, nor through a symbolic link), written and flushed to the device,
// renamed over the old file, and the folder itself is flushed so that the rename survives a power
// cut. The folder must exist. Throws std::system_error naming the file and the step that failed;
// the old file is then left as it was and the temporary file is gone.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);
// The same on a given file system: what a writer off the frame's thread uses.
void WriteFileAtomically(FileSystem& files, const std::filesystem::path& path, std::span<const uint8_t> bytes);

// The whole content of a file. Throws std::system_error when it cannot be read.
std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path);

// Whether a folder entry is a temporary file a replacement of `fileName` makes
// ("Save.dat.Xy12ab.tmp", or "Save.dat.tmp" of earlier versions).
bool IsTemporaryOf(std::string_view entry, std::string_view fileName);

// Removes the temporary files that interrupted replacements left in folder: those of the files
// whose name passes isReplaced. Never follows a link. Returns how many were removed.
int RemoveStrayTemporaries(const std::filesystem::path& folder,
                           const std::function<bool(std::string_view fileName)>& isReplaced);

}  // namespace engine
