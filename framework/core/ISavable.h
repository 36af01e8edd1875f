// What the save store needs of an object whose fields it keeps: the saved fields themselves, and
// the hooks around loading and saving them.
#pragma once

#include "framework/core/SavedField.h"

namespace orvo {

class ISavable {
public:
    virtual ~ISavable() = default;
    // Called by the store after stored values were written into the saved fields.
    virtual void PostLoad() = 0;
    // Asks the store to write the stored values into the saved fields.
    virtual void Load() = 0;
    // Called by the store before the saved fields are read for saving.
    virtual void PreSave() = 0;
    // Asks the store to keep the saved fields' values (in memory; nothing reaches the disk).
    virtual void Save() = 0;

    // The saved fields as (key, field) pairs, declared once next to the fields:
    //     SavedFieldList SavedFields() override {
    //         return {SavedAs("Orvo.Level.CurrentLevelNumber", currentLevelNumber)};
    //     }
    virtual SavedFieldList SavedFields() { return {}; }
};

}  // namespace orvo
