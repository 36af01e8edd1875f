// A room piece: a furnished room the player drags from the tray onto the board. Its floor is a
// footprint of cells (RoomGridHandler); it lists its walls, doors, furniture and renderers. The
// room claims and releases board cells, tests whether its footprint fits, moves, turns by quarters,
// goes back to its tray slot, shows itself gray or coloured, lowers and raises its walls, and
// decides whether it stands in its correct place: one of its doors meets a door with the same id
// of a room that is already connected to the hall.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/house/Doors.h"
#include "game/house/GridHandler.h"
#include "game/house/Layers.h"
#include "game/house/RoomGridHandler.h"

namespace house {

class Room : public engine::Component {
public:
    // The authored tuning values of a room.
    struct Settings {
        int id = 0;                 // authored; the puzzle rules do not read it
        glm::ivec2 gridSize{1, 1};  // authored; the puzzle rules do not read it
        engine::tween::Ease rotationEase = engine::tween::Ease::OutQuad;
        float rotationDuration = 0.2f;  // seconds of a quarter turn
        engine::LayerMask gridHandlerLayer = Layers::BoardMask;
        float wallupPosY = 1;  // world height of a raised wall
        float wallUpDuration = 0.5f;
        engine::tween::Ease wallUpEase = engine::tween::Ease::OutBack;
        float wallDownPosY = 0;  // world height of a lowered wall
    };

    // The shared look parameter of the room renderers' materials: 1 gray, 0 in colour.
    static constexpr const char* TransitionParameter = "_Transition";
    static constexpr float LookDuration = 0.1f;
    static constexpr float MoveDuration = 0.1f;
    // The glide towards a target covers this many times the frame time of the distance per frame.
    static constexpr float GlideSpeed = 20;

    // Set by the input handler at every drop: true when the room landed on free board cells,
    // false when it went back to the tray.
    bool placed = false;

    // ---- authoring: set when the room is made ----
    const Settings& settings() const { return _settings; }
    void SetSettings(const Settings& settings) { _settings = settings; }
    int Id() const { return _settings.id; }
    glm::ivec2 GridSize() const { return _settings.gridSize; }

    // The pick collider, on the room layer.
    engine::BoxCollider* Collider() const { return _collider.Get(); }
    void SetCollider(engine::BoxCollider* collider) { _collider = collider; }
    house::RoomGridHandler* RoomGridHandler() const { return _roomGridHandler.Get(); }
    void SetRoomGridHandler(house::RoomGridHandler* handler) { _roomGridHandler = handler; }
    engine::ParticleEffect* CorrectParticle() const { return _correctParticle.Get(); }
    void SetCorrectParticle(engine::ParticleEffect* effect) { _correctParticle = effect; }

    void AddWall(engine::Transform* wall) { _wallList.emplace_back(wall); }
    void AddDoor(house::Doors* door) { _doorList.emplace_back(door); }
    void AddFurniture(engine::Transform* furniture) { _furnitureList.emplace_back(furniture); }
    // A renderer whose material carries "_Transition".
    void AddRenderer(engine::MeshRenderer* renderer) { _rendererList.emplace_back(renderer); }
    const std::vector<engine::Ref<engine::Transform>>& WallList() const { return _wallList; }
    const std::vector<engine::Ref<house::Doors>>& DoorList() const { return _doorList; }
    const std::vector<engine::Ref<engine::Transform>>& FurnitureList() const { return _furnitureList; }
    const std::vector<engine::Ref<engine::MeshRenderer>>& RendererList() const { return _rendererList; }

    // ---- state ----
    bool IsOnGrid() const { return _isOnGrid; }
    void SetIsOnGrid(bool onGrid) { _isOnGrid = onGrid; }
    bool Completed() const { return _completed; }
    // Set when the room is made for the hall, which is connected from the start.
    bool ConnectedToHall() const { return _connectedToHall; }
    void SetConnectedToHall(bool connected) { _connectedToHall = connected; }
    // The tray slot, in the tray's local space.
    glm::vec3 InitialLocalPosition() const { return _initialLocalPosition; }
    void SetInitialLocalPosition(glm::vec3 position) { _initialLocalPosition = position; }
    // The accumulated Euler turn in degrees: 90, 180, 270, 360, … after each quarter turn.
    glm::vec3 CurrentRotation() const { return _currentRotation; }
    engine::tween::Tween RotateTween() const { return _rotateTween; }
    engine::tween::Tween MovementTween() const { return _movementTween; }

    // ---- moving ----
    // A quarter turn about the vertical axis; a turn still running jumps to its end first.
    void Rotate();
    // Lifted by the player: no longer completed, connected or on the board; gray; board cells released.
    void OnRoomPicked();
    // Claims the board cells under the footprint.
    void OnRoomDropped();
    // One frame of gliding towards a world position.
    void Move(glm::vec3 targetPosition);
    void MoveDirectly(glm::vec3 targetPosition);
    engine::tween::Tween MoveWithTween(glm::vec3 targetPosition);
    // The drop: lands on a world position, then judges the place, vibrates and sends RoomCheckEvent.
    engine::tween::Tween MoveWithTweenUp(glm::vec3 targetPosition);
    // Back into the tray slot under parent: coloured, unpickable until it has arrived.
    void MoveToInitialPosition(engine::Transform* parent);
    // The current local position becomes the tray slot.
    void FetchInitialPosition();

    // ---- looks ----
    void MakeRoomGray();
    void MakeRoomColorized();
    void EnableCollider();
    void DisableCollider();
    void LowerWalls();
    void RiseWalls();

    // ---- the rule ----
    // True when one of the doors meets a door of the same id on a room connected to the hall; a
    // room without doors never stands in its correct place.
    bool IsInCorrectPlace() const;
    // Completes and connects the room, pops its furniture, colours it and plays its particle
    // effect; nothing for a room already completed.
    void OnRoomPlacedCorrectly();
    void CorrectPlacementAnim();

    // ---- board queries ----
    // The board cell under the room's pivot, or none.
    house::GridHandler* GetGridHandler() const;
    // The board cell under the reference footprint cell shifted by offset, or none.
    house::GridHandler* GetSnapGridHandler(glm::vec3 offset) const;
    // From the reference footprint cell to that board cell; zero when either is missing.
    glm::vec3 GetDistanceFromAGrid(glm::vec3 offset) const;

private:
    void SetLook(float transition);
    void OnLanded();

    Settings _settings;
    bool _isOnGrid = false;
    bool _completed = false;
    bool _connectedToHall = false;
    engine::tween::Tween _rotateTween;
    engine::tween::Tween _movementTween;
    engine::tween::Tween _landingTween;  // the drop, until it has judged the room
    glm::vec3 _initialLocalPosition{0};
    glm::vec3 _currentRotation{0};
    engine::Ref<engine::BoxCollider> _collider;
    engine::Ref<house::RoomGridHandler> _roomGridHandler;
    engine::Ref<engine::ParticleEffect> _correctParticle;
    std::vector<engine::Ref<engine::Transform>> _wallList;
    std::vector<engine::Ref<house::Doors>> _doorList;
    std::vector<engine::Ref<engine::Transform>> _furnitureList;
    std::vector<engine::Ref<engine::MeshRenderer>> _rendererList;
};

}  // namespace house
