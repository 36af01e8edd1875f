// The POSIX file system and the installed one, reset with the process state.
#include "engine/platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/core/Context.h"

namespace engine {
namespace {

// Carries file calls out through POSIX and holds the file system that Files() hands out. Fail
// builds each error from an errno value, the step and the path, and calls that have only a
// descriptor recover the path through PathOf. Handles are plain descriptors: whoever gets one from
// CreateNew or OpenAppend must Close it. A durable replacement runs CreateNew, Write, Sync, Close,
// Rename, then SyncFolder on the parent. The current file system lives in the context's state,
// where SetFiles swaps it.
[[noreturn]] void Fail(int error, const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(error, std::generic_category(), what + " '" + path.string() + "'");
}

class PosixFileSystem : public FileSystem {
public:
    bool Exists(const std::filesystem::path& path) override {
        struct stat info {};
        // lstat looks at the link itself, so a link whose target is gone still counts; IsFolder
        // uses stat and follows it.
        return ::lstat(path.c_str(), &info) == 0;
    }

    bool IsFolder(const std::filesystem::path& path) override {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }

    std::vector<uint8_t> ReadFile(const std::filesystem::path& path) override {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) Fail(errno, "Cannot open", path);
        struct Closer {
            int fd;
            ~Closer() { ::close(fd); }
        } closer{fd};
        struct stat info {};
        if (::fstat(fd, &info) != 0) Fail(errno, "Cannot read", path);
        if (S_ISDIR(info.st_mode)) Fail(EISDIR, "Cannot read", path);
        std::vector<uint8_t> bytes;
        // The size is only a hint for the allocation: the loop reads until read returns 0, so a
        // file that grew since fstat still comes back with its added bytes.
        if (S_ISREG(info.st_mode)) bytes.reserve(static_cast<size_t>(info.st_size));
        uint8_t buffer[16384];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR) continue;
                Fail(errno, "Cannot read", path);
            }
            if (n == 0) break;
            bytes.insert(bytes.end(), buffer, buffer + n);
        }
        return bytes;
    }

    Handle CreateNew(const std::filesystem::path& path) override {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) Fail(errno, "Cannot create", path);
        return fd;
    }

    Handle OpenAppend(const std::filesystem::path& path) override {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) Fail(errno, "Cannot open", path);
        return fd;
    }

    void Write(Handle file, std::span<const uint8_t> bytes) override {
        size_t done = 0;
        while (done < bytes.size()) {
            // write may take fewer bytes than offered: of 10000 bytes, a first call taking 4096
            // leaves done at 4096, and the next offers 5904.
            ssize_t n = ::write(file, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                Fail(errno, "Cannot write", PathOf(file));
            }
            done += static_cast<size_t>(n);
        }
    }

    void Sync(Handle file) override {
        if (::fsync(file) != 0) Fail(errno, "Cannot flush", PathOf(file));
    }

    void Close(Handle file) override {
        // Closing can report a deferred write error, so it is checked.
        if (::close(file) != 0) Fail(errno, "Cannot close", PathOf(file));
    }

    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (::rename(from.c_str(), to.c_str()) != 0) Fail(errno, "Cannot replace", to);
    }

    void SyncFolder(const std::filesystem::path& folder) override {
        // The parent_path of a bare name such as Save.dat is empty, which stands for the working
        // folder here.
        const std::filesystem::path name = folder.empty() ? "." : folder;
        int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) Fail(errno, "Cannot open folder", name);
        int result = ::fsync(fd);
        // Saved at once, because close may overwrite errno.
        int error = errno;
        ::close(fd);
        // Some file systems refuse to flush a folder; the entries are in place, which is what matters.
        if (result != 0 && error != EINVAL && error != EROFS) Fail(error, "Cannot flush folder", name);
    }

    bool Remove(const std::filesystem::path& path) override {
        if (::unlink(path.c_str()) == 0) return true;
        if (errno == ENOENT) return false;
        Fail(errno, "Cannot remove", path);
    }

    bool RemoveAll(const std::filesystem::path& path) override {
        std::error_code error;
        const auto removed = std::filesystem::remove_all(path, error);
        if (error) Fail(error.value(), "Cannot remove", path);
        return removed > 0;
    }

    void CreateFolders(const std::filesystem::path& folder) override {
        if (folder.empty() || IsFolder(folder)) return;
        // Parents come first: for a/b/c with only a present, this makes b and flushes a before c
        // is made. The recursion ends at an existing folder or an empty path.
        CreateFolders(folder.parent_path());
        // EEXIST is tolerated, since another process may have made the folder after the check
        // above.
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) Fail(errno, "Cannot create folder", folder);
        SyncFolder(folder.parent_path());
    }

    std::vector<std::string> List(const std::filesystem::path& folder) override {
        std::vector<std::string> names;
        DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
        if (!dir) {
            if (errno == ENOENT || errno == ENOTDIR) return names;
            Fail(errno, "Cannot list", folder);
        }
        while (const dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(std::move(name));
        }
        ::closedir(dir);
        return names;
    }

private:
    // For messages: the file behind a descriptor, as the process sees it.
    static std::filesystem::path PathOf(Handle file) {
        std::error_code error;
        // Linux shows open descriptors as links under /proc; where that cannot be read, the
        // message falls back on the number, such as "descriptor 7".
        auto path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(file), error);
        return error ? std::filesystem::path("descriptor " + std::to_string(file)) : path;
    }
};

struct InstalledFiles {
    std::shared_ptr<FileSystem> files = std::make_shared<PosixFileSystem>();
};

// Returns the slot itself, by reference, so that SetFiles can assign to it.
std::shared_ptr<FileSystem>& Current() { return ContextState<InstalledFiles>().files; }

}  // namespace

FileSystem& Files() { return *Current(); }

void SetFiles(std::shared_ptr<FileSystem> files) {
    // A reference taken from Files() earlier does not keep the old object alive; once its last
    // shared owner is gone, that reference dangles.
    Current() = files ? std::move(files) : std::make_shared<PosixFileSystem>();
}

}  // namespace engine
