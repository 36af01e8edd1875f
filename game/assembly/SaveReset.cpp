// Setting the old save aside for a fresh start.
#include "game/assembly/SaveReset.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Prefs.h"
#include "framework/save/Base64.h"
#include "framework/save/SaveSystem.h"

namespace house {
namespace {

// The first name of the series "<name>.bak", "<name>.bak2", … that neither path uses yet.
std::string FreeBackupSuffix(const std::filesystem::path& save, const std::filesystem::path& direct) {
    for (int n = 1;; ++n) {
        std::string suffix = n == 1 ? ".bak" : ".bak" + std::to_string(n);
        if (!engine::Files().Exists(save.string() + suffix) && !engine::Files().Exists(direct.string() + suffix))
            return suffix;
    }
}

// The preferences backup's save bytes; its text itself when it is no Base64, so that nothing is lost.
std::vector<uint8_t> BackupBytes() {
    const std::string text = engine::Prefs::GetString(orvo::SaveSystem::SavePrefsBackupKey());
    try {
        return orvo::Base64Decode(text);
    } catch (const std::exception&) {
        return {text.begin(), text.end()};
    }
}

}  // namespace

std::optional<std::filesystem::path> SaveReset::SetAside() {
    using orvo::SaveSystem;
    const std::filesystem::path save = SaveSystem::SaveFullPath();
    const std::filesystem::path direct = SaveSystem::GetDirectWriteablePath("");
    const bool hasFile = engine::Files().Exists(save);
    const bool hasBackup = SaveSystem::HasBackup();
    if (!hasFile && !hasBackup && !engine::Files().Exists(direct)) return std::nullopt;

    const std::string suffix = FreeBackupSuffix(save, direct);
    const std::filesystem::path kept = save.string() + suffix;
    if (hasFile)
        engine::Files().Rename(save, kept);
    else if (hasBackup)
        engine::WriteFileAtomically(kept, BackupBytes());
    if (engine::Files().Exists(direct)) engine::Files().Rename(direct, direct.string() + suffix);
    // Only once the old save is safe beside the new one.
    SaveSystem::DeleteBackup();
    return kept;
}

}  // namespace house
