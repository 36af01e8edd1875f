// The bonus level's scene.
#include "framework/levels/BonusLevelController.h"

namespace orvo {

orvo::SceneReference BonusLevelController::sceneReference() const {
    auto* scenes = Orvo::GetSystem<SceneSystem>();
    if (!scenes || scenes->GameScenes().empty()) return {};
    return scenes->GameScenes()[0];
}

}  // namespace orvo
