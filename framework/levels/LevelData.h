// The ordinary house level: its time limit, its rooms, its camera and the template of its content.
#pragma once

#include <memory>

#include "engine/scene/Template.h"
#include "framework/levels/BaseLevel.h"
#include "framework/levels/CameraDataSO.h"
#include "framework/levels/RoomDataSO.h"

namespace orvo {

class LevelData : public BaseLevel {
public:
    using BaseLevel::BaseLevel;

    // Content put up by the level spawn manager when the level loads; its root is meant to carry a
    // CustomLevelController. Not valid: the level has no content of its own.
    engine::Template LevelController;
    int seconds = 0;  // time limit; 0 or less: none
    std::shared_ptr<const RoomDataSO> roomData;
    std::shared_ptr<const CameraDataSO> cameraData;
};

}  // namespace orvo
