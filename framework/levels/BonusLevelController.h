// Loads bonus levels (BonusLevelData): the level scene alone, no content of its own.
#pragma once

#include "framework/levels/BaseLevelController.h"
#include "framework/levels/BonusLevelData.h"

namespace orvo {

class BonusLevelController : public BaseLevelController<BonusLevelData> {
public:
    orvo::SceneReference sceneReference() const override;
};

}  // namespace orvo
