// The example game's levels, level scene and start-up.
#include "examples/pop/PopGame.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "examples/pop/Bubble.h"
#include "examples/pop/PopLevel.h"
#include "examples/pop/PopSystem.h"
#include "examples/pop/PopWindows.h"
#include "framework/core/CameraSystem.h"
#include "framework/levels/ClassTypeReference.h"
#include "framework/levels/DefaultLevelController.h"
#include "framework/startup/BootScene.h"

namespace pop {

// guide: levels
std::shared_ptr<orvo::AllLevels> PopGame::MakeLevels() {
    auto levels = std::make_shared<orvo::AllLevels>();
    const int popsToWin[] = {1, 1, 3, 5};  // index 0: the spare record, never played
    // The index serves as both list position and name, so "pop-2" sits at index 2 and takes 3
    // pops. The loop bound must match the length of the array above.
    for (int index = 0; index < 4; ++index) {
        auto level = std::make_shared<PopLevel>("pop-" + std::to_string(index),
                                                orvo::ClassTypeReference::Of<orvo::DefaultLevelController>());
        level->pops = popsToWin[index];
        levels->Levels.push_back(std::move(level));
    }
    return levels;
}
// guide: end levels

// guide: level-scene
void PopGame::BuildLevelScene(engine::Scene /*scene*/) {
    engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
    // The bubble's hit test goes through the camera system's main camera and reports a miss for
    // every touch when there is none.
    cameraObject->SetTag(orvo::CameraSystem::MAIN_CAMERA_TAG);
    cameraObject->transform().SetPosition({0, 10, 0});
    cameraObject->transform().SetEulerAngles({90, 0, 0});  // straight down at the ground
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5);
    // The picture check compares the sky with these same numbers, so a new colour has to be
    // entered there too.
    camera->SetClearColor({0.93f, 0.95f, 0.98f, 1});

    // The picture check looks for blue at (270, 480), the middle of its 540 by 960 picture, so the
    // bubble's starting place and colour both matter to it.
    engine::SceneObject* bubble = engine::SceneObject::Create("Bubble");
    bubble->AddComponent<engine::MeshRenderer>(engine::PrimitiveKind::Sphere,
                                               engine::Material("bubble", {0.3f, 0.6f, 0.95f, 1}));
    bubble->AddComponent<Bubble>();
}
// guide: end level-scene

// guide: register
void PopGame::Register() {
    orvo::BootSceneSettings boot;
    boot.allLevels = MakeLevels();
    // Only the function's address is handed over; no level scene is built during registration.
    boot.levelSceneBuilder = &PopGame::BuildLevelScene;
    boot.windowTemplates = PopWindows::All();
    // The system's object is created when this callback runs, not while registering.
    boot.addToBootScene = [](engine::Scene) { engine::SceneObject::Create("PopSystem")->AddComponent<PopSystem>(); };
    orvo::RegisterBootScene(std::move(boot));
}
// guide: end register

}  // namespace pop
