// The level system's announcements: a level has been fully loaded, or the previous level's
// content is gone and the level scene is about to be reloaded.
#pragma once

#include "framework/core/CustomEvent.h"

namespace orvo {

class ILevel;

class LevelLoadedEvent final : public CustomEvent<LevelLoadedEvent> {
public:
    // levelData: the level that was loaded; reference: any object the loader passes along, or none.
    static LevelLoadedEvent Create(const ILevel* levelData, const void* reference) {
        LevelLoadedEvent e;
        e._levelData = levelData;
        e._reference = reference;
        return e;
    }
    const ILevel* LevelData() const { return _levelData; }
    const void* Reference() const { return _reference; }

private:
    const ILevel* _levelData = nullptr;
    const void* _reference = nullptr;
};

class LevelUnloadedEvent final : public CustomEvent<LevelUnloadedEvent> {
public:
    static LevelUnloadedEvent Create() { return LevelUnloadedEvent(); }
};

}  // namespace orvo
