// The device in memory: nodes with their flushed and unflushed state, and what a power cut leaves.
#include "support/PowerLossFileSystem.h"

#include <cerrno>
#include <system_error>

namespace testing_support {
namespace {

// Keeps a tree of nodes in memory, each with its live state and the state last flushed. Paths are
// resolved from the root through the live entries, while open handles refer to node ids directly.
// Calls that change the device first check their arguments, then change the live state, and end in
// Operation(), which counts them and takes the snapshot when the scheduled failure is reached.
// AfterLoss() builds what survives from the two states, and PowerCut() makes that the device.
// Failures are thrown as std::system_error with an errno code.
[[noreturn]] void Fail(int error, const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(error, std::generic_category(), what + " '" + path.string() + "'");
}

// Names from the root down: "/a/./b/" gives a, b. Dots are resolved on the text alone, and a
// relative path reads as if it began at the root.
std::vector<std::string> Components(const std::filesystem::path& path) {
    std::vector<std::string> names;
    for (const auto& part : path.lexically_normal()) {
        std::string name = part.string();
        if (!name.empty() && name != "/" && name != ".") names.push_back(name);
    }
    return names;
}

}  // namespace

const char* PowerLossFileSystem::Name(Loss loss) {
    switch (loss) {
        case Loss::Unflushed:
            return "everything unflushed lost";
        case Loss::DataDropped:
            return "names kept, unflushed data dropped";
        case Loss::DataTorn:
            return "names kept, unflushed data torn";
        case Loss::DataZeroed:
            return "names kept, unflushed data zeroed";
    }
    return "?";
}

// Indexing creates node 0, the root where every lookup starts; new nodes are numbered from 1.
PowerLossFileSystem::PowerLossFileSystem() { _device.nodes[0].folder = true; }

void PowerLossFileSystem::Settle() {
    for (auto& [id, node] : _device.nodes) {
        node.flushedData = node.data;
        node.flushedEntries = node.entries;
    }
}

void PowerLossFileSystem::FailPowerAfter(int after, Loss loss) {
    _loss = loss;
    _afterFailure.reset();
    // With 5 operations done, after = 2 gives 7, so the snapshot is taken as the seventh operation
    // ends.
    _failAfter = _operations + after;
    // Operation() increments before it compares, so a target equal to the present count would
    // never match; the snapshot is taken here instead.
    if (after == 0) _afterFailure = AfterLoss(loss);
}

void PowerLossFileSystem::PowerCut() {
    // With a snapshot, everything done after the failure is discarded. Without one, the loss kind
    // last given to FailPowerAfter applies, or Unflushed when none was.
    _device = _afterFailure ? std::move(*_afterFailure) : AfterLoss(_loss);
    _afterFailure.reset();
    _failAfter.reset();
    // Handles do not survive the cut: using an old one fails with EBADF, and its number is not
    // given out again.
    _open.clear();
}

void PowerLossFileSystem::Operation() {
    ++_operations;
    if (_failAfter && _operations == *_failAfter) _afterFailure = AfterLoss(_loss);
}

// Works on a copy, so the running test can go on changing the live device after the failure point.
PowerLossFileSystem::Device PowerLossFileSystem::AfterLoss(Loss loss) const {
    Device device = _device;
    for (auto& [id, node] : device.nodes) {
        if (loss == Loss::Unflushed) {
            node.entries = node.flushedEntries;
            node.data = node.flushedData;
        } else {
            // Files are only ever appended to, so the flushed data is the start of the data.
            const size_t flushed = std::min(node.flushedData.size(), node.data.size());
            const size_t unflushed = node.data.size() - flushed;
            if (loss == Loss::DataDropped) node.data.resize(flushed);
            // With 4 bytes flushed and 9 written, 5 are unflushed and 4 + 5 / 2 = 6 remain.
            if (loss == Loss::DataTorn) node.data.resize(flushed + unflushed / 2);
            if (loss == Loss::DataZeroed)
                std::fill(node.data.begin() + static_cast<ptrdiff_t>(flushed), node.data.end(), 0);
        }
        // What survived is now on the device for good, so a second cut cannot take it away.
        node.flushedData = node.data;
        node.flushedEntries = node.entries;
    }
    return device;
}

std::optional<int> PowerLossFileSystem::Find(const std::filesystem::path& path) const {
    int id = 0;
    for (const std::string& name : Components(path)) {
        const Node& node = _device.nodes.at(id);
        auto it = node.entries.find(name);
        // Stops at a missing name or when the path runs on below a file. A path without names
        // gives the root.
        if (!node.folder || it == node.entries.end()) return std::nullopt;
        id = it->second;
    }
    return id;
}

std::pair<int, std::string> PowerLossFileSystem::Parent(const std::filesystem::path& path) const {
    std::vector<std::string> names = Components(path);
    // The root has no parent and no name in one, so it cannot be created, renamed or removed.
    if (names.empty()) Fail(EINVAL, "Cannot use", path);
    std::filesystem::path folder = "/";
    for (size_t i = 0; i + 1 < names.size(); ++i) folder /= names[i];
    std::optional<int> id = Find(folder);
    if (!id || !_device.nodes.at(*id).folder) Fail(ENOENT, "No folder for", path);
    return {*id, names.back()};
}

bool PowerLossFileSystem::Exists(const std::filesystem::path& path) { return Find(path).has_value(); }

bool PowerLossFileSystem::IsFolder(const std::filesystem::path& path) {
    std::optional<int> id = Find(path);
    return id && _device.nodes.at(*id).folder;
}

std::vector<uint8_t> PowerLossFileSystem::ReadFile(const std::filesystem::path& path) {
    std::optional<int> id = Find(path);
    if (!id) Fail(ENOENT, "Cannot open", path);
    const Node& node = _device.nodes.at(*id);
    if (node.folder) Fail(EISDIR, "Cannot read", path);
    return node.data;
}

PowerLossFileSystem::Handle PowerLossFileSystem::CreateNew(const std::filesystem::path& path) {
    auto [folder, name] = Parent(path);
    if (_device.nodes.at(folder).entries.contains(name)) Fail(EEXIST, "Cannot create", path);
    const int id = _device.nextNode++;
    _device.nodes[id] = Node{};
    // Only the live entries get the name; until SyncFolder on this folder, an Unflushed loss makes
    // the file vanish even if its data was synced.
    _device.nodes.at(folder).entries[name] = id;
    const Handle handle = _nextHandle++;
    _open[handle] = id;
    // Counted after the change, so a failure at this operation includes it. Calls that throw
    // earlier are not counted.
    Operation();
    return handle;
}

PowerLossFileSystem::Handle PowerLossFileSystem::OpenAppend(const std::filesystem::path& path) {
    std::optional<int> id = Find(path);
    if (!id) return CreateNew(path);
    if (_device.nodes.at(*id).folder) Fail(EISDIR, "Cannot open", path);
    const Handle handle = _nextHandle++;
    _open[handle] = *id;
    Operation();
    return handle;
}

void PowerLossFileSystem::Write(Handle file, std::span<const uint8_t> bytes) {
    // The handle leads to the node, not the path, so writing still works after the file was
    // renamed or removed.
    auto it = _open.find(file);
    if (it == _open.end()) Fail(EBADF, "Cannot write", "descriptor " + std::to_string(file));
    auto& data = _device.nodes.at(it->second).data;
    data.insert(data.end(), bytes.begin(), bytes.end());
    Operation();
}

void PowerLossFileSystem::Sync(Handle file) {
    auto it = _open.find(file);
    if (it == _open.end()) Fail(EBADF, "Cannot flush", "descriptor " + std::to_string(file));
    Node& node = _device.nodes.at(it->second);
    if (!_ignoreSyncs) node.flushedData = node.data;
    // Counted even when syncs are ignored, so operation numbers stay the same with and without
    // them.
    Operation();
}

void PowerLossFileSystem::Close(Handle file) {
    if (!_open.erase(file)) Fail(EBADF, "Cannot close", "descriptor " + std::to_string(file));
    Operation();
}

void PowerLossFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    auto [fromFolder, fromName] = Parent(from);
    auto [toFolder, toName] = Parent(to);
    auto& fromEntries = _device.nodes.at(fromFolder).entries;
    auto it = fromEntries.find(fromName);
    if (it == fromEntries.end()) Fail(ENOENT, "Cannot replace", to);
    if (auto target = _device.nodes.at(toFolder).entries.find(toName);
        target != _device.nodes.at(toFolder).entries.end() && _device.nodes.at(target->second).folder)
        Fail(EISDIR, "Cannot replace", to);
    // Taken before the erase, which invalidates the iterator.
    const int id = it->second;
    fromEntries.erase(it);
    // An existing file of that name loses only its entry; its node stays, so an Unflushed loss can
    // bring both old names back. A move between folders lasts only once both folders are flushed.
    _device.nodes.at(toFolder).entries[toName] = id;
    Operation();
}

void PowerLossFileSystem::SyncFolder(const std::filesystem::path& folder) {
    std::optional<int> id = Find(folder);
    if (!id || !_device.nodes.at(*id).folder) Fail(ENOENT, "Cannot open folder", folder);
    Node& node = _device.nodes.at(*id);
    // Flushes the names only; the data of the files needs its own Sync.
    if (!_ignoreSyncs) node.flushedEntries = node.entries;
    Operation();
}

bool PowerLossFileSystem::Remove(const std::filesystem::path& path) {
    std::optional<int> id = Find(path);
    if (!id) return false;
    if (_device.nodes.at(*id).folder) Fail(EISDIR, "Cannot remove", path);
    auto [folder, name] = Parent(path);
    // The node itself is kept, since the flushed entries may still point to it.
    _device.nodes.at(folder).entries.erase(name);
    Operation();
    return true;
}

bool PowerLossFileSystem::RemoveAll(const std::filesystem::path& path) {
    if (!Find(path)) return false;
    auto [folder, name] = Parent(path);
    // Dropping one name puts the whole tree below it out of reach, as a single operation.
    _device.nodes.at(folder).entries.erase(name);
    Operation();
    return true;
}

void PowerLossFileSystem::CreateFolders(const std::filesystem::path& folder) {
    std::filesystem::path made = "/";
    for (const std::string& name : Components(folder)) {
        std::filesystem::path parent = made;
        made /= name;
        if (std::optional<int> id = Find(made)) {
            if (!_device.nodes.at(*id).folder) Fail(ENOTDIR, "Cannot create folder", made);
            continue;
        }
        const int id = _device.nextNode++;
        _device.nodes[id].folder = true;
        _device.nodes.at(*Find(parent)).entries[name] = id;
        Operation();
        // Each missing level costs two operations, the creation and this flush, so making /a/b on
        // an empty device counts four and power can fail between any of them.
        SyncFolder(parent);
    }
}

std::vector<std::string> PowerLossFileSystem::List(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::optional<int> id = Find(folder);
    // A missing folder or a file gives an empty list instead of an error.
    if (!id || !_device.nodes.at(*id).folder) return names;
    for (const auto& [name, node] : _device.nodes.at(*id).entries) names.push_back(name);
    return names;
}

}  // namespace testing_support
