// A fresh save for `--reset-save`: the old save is set aside beside it, never deleted.
#pragma once

#include <filesystem>
#include <optional>

namespace house {

class SaveReset {
public:
    // Renames "Save.dat" (and its "DirectPath" folder) in the data folder to the first free
    // "Save.dat.bak", "Save.dat.bak2", … (and "DirectPath.bak…"), and takes the preferences backup
    // out so that the store starts as on a first run. A save that lives only in the preferences
    // backup is written to the backup file first. Returns the backup file, none when there was no
    // save. Call after the platform is up and before the save store reads; throws on a file error,
    // with the old save left in place.
    static std::optional<std::filesystem::path> SetAside();
};

}  // namespace house
