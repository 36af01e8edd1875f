// The example game put together: its level list, its level scene and the start-up scene that
// carries its system and windows.
//
//   pop::PopGame::Register();
//   engine::SceneManager::LoadScene(orvo::BootSceneSettings::BOOT_SCENE);
#pragma once

#include <memory>

#include "engine/scene/Scene.h"
#include "framework/levels/AllLevels.h"

namespace pop {

class PopGame {
public:
    // Index 0 is never played (a new player starts at index 1); then one record per level.
    static std::shared_ptr<orvo::AllLevels> MakeLevels();
    // The level scene: the main camera looking down at the ground and the bubble.
    static void BuildLevelScene(engine::Scene scene);
    static void Register();
};

}  // namespace pop
