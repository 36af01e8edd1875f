// A file system in memory that can lose power. It remembers, for every file, the data last flushed
// to the device (Sync) and, for every folder, the entries last flushed (SyncFolder). A power cut at
// a chosen operation keeps only what had reached the device by then, in one of several ways a real
// device may behave: everything unflushed lost, or the new names kept while the unflushed data is
// dropped, torn halfway or left as zeros.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"

namespace testing_support {

class PowerLossFileSystem : public engine::FileSystem {
public:
    enum class Loss {
        Unflushed,    // names and data not flushed are gone
        DataDropped,  // names stay as they were made; data not flushed is gone
        DataTorn,     // names stay; the first half of the data not flushed survives
        DataZeroed,   // names stay; data not flushed reads as zeros
    };
    static constexpr Loss LOSSES[] = {Loss::Unflushed, Loss::DataDropped, Loss::DataTorn, Loss::DataZeroed};
    static const char* Name(Loss loss);

    PowerLossFileSystem();

    // Everything written so far is on the device, as after a clean shutdown.
    void Settle();
    // Operations that change the device (create, write, sync, close, rename, folder flush, remove,
    // folder creation) so far.
    int Operations() const { return _operations; }
    // The power fails right after operation `after` of those from now on (0: at once).
    // The device's state at that moment is kept; PowerCut brings it back.
    void FailPowerAfter(int after, Loss loss);
    // What was on the device at the failure (or now, when it has not come yet) is all there is.
    void PowerCut();
    // A writer that leaves out its flushes: Sync and SyncFolder do nothing.
    void IgnoreSyncs(bool ignore) { _ignoreSyncs = ignore; }

    bool Exists(const std::filesystem::path& path) override;
    bool IsFolder(const std::filesystem::path& path) override;
    std::vector<uint8_t> ReadFile(const std::filesystem::path& path) override;
    Handle CreateNew(const std::filesystem::path& path) override;
    Handle OpenAppend(const std::filesystem::path& path) override;
    void Write(Handle file, std::span<const uint8_t> bytes) override;
    void Sync(Handle file) override;
    void Close(Handle file) override;
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void SyncFolder(const std::filesystem::path& folder) override;
    bool Remove(const std::filesystem::path& path) override;
    bool RemoveAll(const std::filesystem::path& path) override;
    void CreateFolders(const std::filesystem::path& folder) override;
    std::vector<std::string> List(const std::filesystem::path& folder) override;

private:
    struct Node {
        bool folder = false;
        std::vector<uint8_t> data, flushedData;
        std::map<std::string, int> entries, flushedEntries;
    };
    struct Device {
        std::map<int, Node> nodes;  // 0 is the root folder
        int nextNode = 1;
    };

    // The node a path names, or none.
    std::optional<int> Find(const std::filesystem::path& path) const;
    // The folder holding path and the name in it; ENOENT when the folder does not exist.
    std::pair<int, std::string> Parent(const std::filesystem::path& path) const;
    void Operation();
    Device AfterLoss(Loss loss) const;

    Device _device;
    std::map<Handle, int> _open;
    Handle _nextHandle = 1;
    int _operations = 0;
    bool _ignoreSyncs = false;
    std::optional<int> _failAfter;
    Loss _loss = Loss::Unflushed;
    std::optional<Device> _afterFailure;
};

}  // namespace testing_support
