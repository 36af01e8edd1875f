// The save store as the developer's overlay shows it: every key with its kind and value, edits of
// the plain kinds written through the store into the running game, and the store's three actions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/save/SaveValue.h"

namespace orvo {

class SaveStoreView {
public:
    struct Row {
        std::string key;
        std::string_view kind;  // "an int", "a bool", ...
        SaveValue value;
    };

    // Every key of the store in memory, in key order.
    static std::vector<Row> Rows();
    // The value as one line of text: lists joined with ", ", score records as final / best.
    static std::string Text(const SaveValue& value);

    // Stores value under an existing key of the same kind (int, bool, number or string) and puts it
    // into the field of the running system whose key it is, so that system holds the new value (and
    // saves it, not its old one, from then on). Returns why nothing was changed, or "".
    static std::string Edit(std::string_view key, const SaveValue& value);

    // What going to the background does: every system's fields into the store, the file, the
    // preferences with the backup.
    static void SaveNow();
    // Removes the save file and its backup in the preferences; the running game keeps what it
    // holds and writes a fresh file when it next saves.
    static void DeleteSave();
    // Reads the file again (or the backup when the file gives nothing) into the running systems.
    static void Reload();
};

}  // namespace orvo
