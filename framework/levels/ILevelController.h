// A level controller replaces the level being played by another one (see BaseLevelController).
#pragma once

#include <memory>

#include "engine/routine/Routine.h"

namespace orvo {

class ILevel;

class ILevelController {
public:
    virtual ~ILevelController() = default;
    // Starts loading level and returns at once. previous is the controller that loaded the level
    // being replaced (this one on a restart), or null.
    virtual void LoadLevel(std::shared_ptr<ILevel> level, ILevelController* previous) = 0;
    // Puts up the loaded level's content.
    virtual engine::Routine LoadLevelAssetsAndConfiguration() = 0;
    // Takes the level's content down.
    virtual engine::Routine UnLoadLevelAssetsAndConfiguration() = 0;
};

}  // namespace orvo
