// The file calls the save store and the preferences stand on, behind one narrow interface so that a
// test can put a file system under them that loses power (keeping only what was flushed).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class FileSystem {
public:
    using Handle = int;

    virtual ~FileSystem() = default;

    // Every failure throws std::system_error naming the path and the step that failed.

    // Whether the path names anything, a dangling symbolic link included.
    virtual bool Exists(const std::filesystem::path& path) = 0;
    virtual bool IsFolder(const std::filesystem::path& path) = 0;
    // The whole content of a file; a folder fails with EISDIR.
    virtual std::vector<uint8_t> ReadFile(const std::filesystem::path& path) = 0;
    // A file that did not exist, made for writing and readable by this user only. Never opens
    // what is there already, nor follows a symbolic link: fails with EEXIST instead.
    virtual Handle CreateNew(const std::filesystem::path& path) = 0;
    // A file opened for writing at its end, made as CreateNew does when there is none. Never
    // follows a symbolic link (fails with ELOOP); a folder fails with EISDIR.
    virtual Handle OpenAppend(const std::filesystem::path& path) = 0;
    virtual void Write(Handle file, std::span<const uint8_t> bytes) = 0;
    // Flushes the file's data to the device.
    virtual void Sync(Handle file) = 0;
    virtual void Close(Handle file) = 0;
    // Replaces `to` with `from` in one step.
    virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Flushes a folder's entries (names made, renamed or removed in it) to the device.
    virtual void SyncFolder(const std::filesystem::path& folder) = 0;
    // Removes a file or a symbolic link (never what it points to); false when there was none.
    virtual bool Remove(const std::filesystem::path& path) = 0;
    // Removes a folder and everything in it; false when there was none.
    virtual bool RemoveAll(const std::filesystem::path& path) = 0;
    // Makes the folder and its missing parents, flushing each parent so the new names last.
    virtual void CreateFolders(const std::filesystem::path& folder) = 0;
    // The names in a folder; none when it does not exist.
    virtual std::vector<std::string> List(const std::filesystem::path& folder) = 0;
};

// The file system in use: POSIX calls unless something else was installed.
FileSystem& Files();
// Null puts the POSIX file system back.
void SetFiles(std::shared_ptr<FileSystem> files);

}  // namespace engine
