// The level scene's entry: places the camera for the level, makes the room manager (which fills
// the tray with the level's rooms) and the puzzle input handler, switches both on when it first
// runs and off when it is destroyed.
//
// What a scene provides:
//   - one object with Main, given its Settings (constructor or SetSettings) before its creation
//     hook runs, i.e. in the scene's or template's build;
//   - the tray object (RoomSlider + a tray-area BoxCollider on sliderLayerMask's layer) and the
//     room parent the rooms are made under (normally the tray itself);
//   - an invisible guide object for helperTransform;
//   - an orthographic camera tagged "MAINCamera", placed from the level's cameraData;
//   - board cells on gridLayerMask's layer (the house), rooms' pick colliders on roomLayerMask's.
// The level system's current level must be a LevelData with roomData and cameraData when Main is
// created; the room templates its roomData names must be registered.
#pragma once

#include <memory>

#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/house/InputHandler.h"
#include "game/house/Layers.h"
#include "game/house/RoomManager.h"
#include "game/house/RoomSlider.h"

namespace orvo {
class LevelSystem;
}

namespace house {

class Main : public engine::Component {
public:
    struct Settings {
        engine::Ref<house::RoomSlider> roomSlider;  // the tray
        float roomSpawnOffsetInX = 2;               // spacing of the tray slots, world units
        engine::Ref<engine::Transform> roomParent;  // where the rooms are made (the tray)
        engine::LayerMask roomLayerMask = Layers::RoomMask;
        engine::LayerMask gridLayerMask = Layers::BoardMask;
        engine::LayerMask sliderLayerMask = Layers::TrayMask;
        // Accumulated finger movement, in density-scaled pixels, that starts moving a room ...
        float roomMoveLimit = 20;
        // ... and sideways movement that starts scrolling the tray.
        float roomSlideLimit = 20;
        engine::Ref<engine::Transform> helperTransform;  // the guide of a held room
    };

    Main() = default;
    explicit Main(Settings settings) : _settings(settings) {}

    const Settings& settings() const { return _settings; }
    void SetSettings(Settings settings) { _settings = settings; }

    // Made on creation; none before.
    house::RoomManager* RoomManager() const { return _roomManager.get(); }
    house::InputHandler* InputHandler() const { return _inputHandler.get(); }

    // The main camera to the current level's camera data: world position, rotation, orthographic size.
    void SetupCamera(orvo::LevelSystem* levelSystem);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    Settings _settings;
    std::unique_ptr<house::RoomManager> _roomManager;
    std::unique_ptr<house::InputHandler> _inputHandler;
};

}  // namespace house
