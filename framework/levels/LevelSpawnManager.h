// Puts up the content template of a level (LevelData::LevelController) at the world origin when the
// level loads, and destroys that copy at once when the level unloads.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "framework/levels/LevelDataSpawnController.h"

namespace orvo {

class CustomLevelController;

class LevelSpawnManager : public LevelDataSpawnController {
public:
    // A record without a content template changes nothing. A copy still up from an earlier Spawn is
    // destroyed first, so there is never more than one.
    void Spawn(const LevelData& data) override;
    void Despawn() override;

    // The controller at the root of the content now in the world, or null.
    CustomLevelController* InstantiatedLevelController() const;
    // The root object of that content (also when its root lacks the controller), or null.
    engine::SceneObject* InstantiatedContent() const { return _instantiatedContent.Get(); }

private:
    engine::Ref<CustomLevelController> instantiatedLevelController;
    engine::Ref<engine::SceneObject> _instantiatedContent;
};

}  // namespace orvo
