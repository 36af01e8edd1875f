// The level scene's entry: camera placement, the room manager and the input handler.
#include "game/house/Main.h"

#include "engine/core/Log.h"
#include "framework/audio/VibrationSystem.h"
#include "framework/core/CameraSystem.h"
#include "framework/core/Orvo.h"
#include "framework/levels/LevelData.h"
#include "framework/levels/LevelSystem.h"

namespace house {

// Wires the level scene together across the component's life. Creation places the camera from the
// current level's data and then builds the two objects that run the puzzle, start initializes
// both, and destruction switches both off. Both are owned here through unique pointers but receive
// raw pointers read from the settings, so the settings must be filled in before creation. The tray
// slider goes to both objects.
void Main::OnCreate() {
    orvo::LevelSystem* levelSystem = orvo::Orvo::GetSystem<orvo::LevelSystem>();
    orvo::VibrationSystem* vibration = orvo::Orvo::GetSystem<orvo::VibrationSystem>();
    SetupCamera(levelSystem);
    _roomManager =
        std::make_unique<house::RoomManager>(_settings.roomSpawnOffsetInX, _settings.roomSpawnOffsetInX,
                                             _settings.roomParent.Get(), _settings.roomSlider.Get(), levelSystem);
    _inputHandler = std::make_unique<house::InputHandler>(
        _settings.roomMoveLimit, _settings.roomSlideLimit, _settings.roomLayerMask, _settings.gridLayerMask,
        _settings.sliderLayerMask, _settings.helperTransform.Get(), _settings.roomSlider.Get(), vibration);
}

// Both pointers are used unchecked, so OnCreate must have run. The room manager is initialized
// before the input handler.
void Main::OnStart() {
    _roomManager->Initialize();
    _inputHandler->Initialize();
}

void Main::OnDestroy() {
    // Destroyed before its creation hook ran (an inactive scene torn down): nothing was made.
    if (_roomManager) _roomManager->Terminate();
    if (_inputHandler) _inputHandler->SubscribeToEvents(false);
}

// A null level system, a level of another type and a level without camera data all end in the same
// null cameraData, so each leaves the camera untouched with one warning.
void Main::SetupCamera(orvo::LevelSystem* levelSystem) {
    const auto* level = levelSystem ? dynamic_cast<const orvo::LevelData*>(levelSystem->CurrentLevel().get()) : nullptr;
    const orvo::CameraDataSO* cameraData = level ? level->cameraData.get() : nullptr;
    if (!cameraData) {
        engine::Log::Warning("The current level has no camera data; the camera stays where it stands.");
        return;
    }
    engine::Camera* camera = orvo::Orvo::GetSystem<orvo::CameraSystem>()->MainCamera();
    if (!camera) {
        engine::Log::Warning("There is no camera tagged \"{0}\" to place for the level.",
                             orvo::CameraSystem::MAIN_CAMERA_TAG);
        return;
    }
    camera->transform().SetPosition(cameraData->pos);
    camera->transform().SetRotation(cameraData->rot);
    camera->SetOrthographicSize(cameraData->orthoSize);
}

}  // namespace house
