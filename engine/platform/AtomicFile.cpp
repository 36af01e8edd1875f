// Write-flush-rename for whole-file replacement, on the installed file system.
#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <random>
#include <string>
#include <system_error>

#include "engine/platform/FileSystem.h"

namespace engine {
namespace {

constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";
constexpr size_t TAG_LENGTH = 6;
constexpr int CREATE_ATTEMPTS = 16;

bool IsTagCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::string RandomTag() {
    static constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device;
    std::string tag(TAG_LENGTH, 'a');
    for (char& c : tag) c = letters[device() % letters.size()];
    return tag;
}

// A temporary file beside path that this call made itself. A name that is taken (a leftover, or
// something planted there) is passed over, never opened.
FileSystem::Handle CreateTemporary(FileSystem& files, const std::filesystem::path& path,
                                   std::filesystem::path& temporary) {
    for (int attempt = 1;; ++attempt) {
        temporary = path;
        temporary += "." + RandomTag() + std::string(TEMPORARY_SUFFIX);
        try {
            return files.CreateNew(temporary);
        } catch (const std::system_error& e) {
            if (e.code() != std::errc::file_exists || attempt == CREATE_ATTEMPTS) throw;
        }
    }
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    WriteFileAtomically(Files(), path, bytes);
}

void WriteFileAtomically(FileSystem& files, const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::filesystem::path temporary;
    FileSystem::Handle file = CreateTemporary(files, path, temporary);
    bool open = true;
    try {
        files.Write(file, bytes);
        files.Sync(file);
        open = false;
        files.Close(file);
        files.Rename(temporary, path);
    } catch (...) {
        if (open) {
            try {
                files.Close(file);
            } catch (const std::system_error&) {
                // The write already failed; that is the error to report.
            }
        }
        try {
            files.Remove(temporary);
        } catch (const std::system_error&) {
            // Left for the next start's clean-up.
        }
        throw;
    }
    files.SyncFolder(path.parent_path());
}

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path) { return Files().ReadFile(path); }

bool IsTemporaryOf(std::string_view entry, std::string_view fileName) {
    if (fileName.empty() || !entry.starts_with(fileName) || !entry.ends_with(TEMPORARY_SUFFIX)) return false;
    std::string_view middle = entry.substr(fileName.size(), entry.size() - fileName.size() - TEMPORARY_SUFFIX.size());
    if (middle.empty()) return true;
    if (middle.size() != TAG_LENGTH + 1 || middle[0] != '.') return false;
    for (char c : middle.substr(1))
        if (!IsTagCharacter(c)) return false;
    return true;
}

int RemoveStrayTemporaries(const std::filesystem::path& folder,
                           const std::function<bool(std::string_view fileName)>& isReplaced) {
    FileSystem& files = Files();
    int removed = 0;
    for (const std::string& entry : files.List(folder)) {
        if (!std::string_view(entry).ends_with(TEMPORARY_SUFFIX)) continue;
        // The replaced file's name: the entry without ".tmp" and, when present, without its tag.
        std::string_view name = std::string_view(entry).substr(0, entry.size() - TEMPORARY_SUFFIX.size());
        std::string_view untagged = name;
        if (name.size() > TAG_LENGTH + 1 && name[name.size() - TAG_LENGTH - 1] == '.')
            untagged = name.substr(0, name.size() - TAG_LENGTH - 1);
        bool ours = (IsTemporaryOf(entry, untagged) && isReplaced(untagged)) || isReplaced(name);
        if (!ours) continue;
        try {
            if (files.Remove(folder / entry)) ++removed;
        } catch (const std::system_error&) {
            // A folder of that name, say: not something a replacement left, so it stays.
        }
    }
    return removed;
}

}  // namespace engine
