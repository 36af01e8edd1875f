// The puzzle's input handler: turns the touch input system's pointer events into puzzle actions.
// At every pointer-down it casts camera rays to learn what lies under the finger (a room, a board
// cell, the tray) and picks a mode — scrolling the tray, moving a room, or deciding between the
// two from the finger's first movement; a held room follows the finger and snaps onto the board
// where its whole footprint fits; on release it lands or goes back to the tray; a tap on a tray
// room turns it a quarter. Every pointer-down sends TimerStartEvent.
//
// A plain object owned by the scene entry (Main). What the scene provides: a camera tagged
// "MAINCamera" (found through the camera system at Initialize); room pick colliders on the room
// layer, board cells (GridHandler + BoxCollider) on the board layer and one collider covering the
// tray, on the object with the RoomSlider, on the tray layer; the ground is the plane y = 0.
//
// Modes (at most one at a time; chosen at pointer-down, cleared at pointer-up):
//   idle --down on the tray, no room-------------> scrolling
//   idle --down on a room off tray and board-----> moving (picked up)
//   idle --down on a tray room-------------------> deciding slide or move
//   idle --down on a board room------------------> deciding move (picked up)
//   deciding slide or move --|Σdy| > move limit--> moving (picked up)
//   deciding slide or move --else |Σdx| > slide--> scrolling
//   deciding move --|Σdx| or |Σdy| > move limit--> moving
#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Plane.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/audio/VibrationSystem.h"
#include "framework/input/PanExecutingEvent.h"
#include "framework/input/PointerDownEvent.h"
#include "framework/input/PointerTapEvent.h"
#include "framework/input/PointerUpEvent.h"
#include "game/house/GridHandler.h"
#include "game/house/InputEvent.h"
#include "game/house/Room.h"
#include "game/house/RoomSlider.h"

namespace house {

class InputHandler {
public:
    // Thresholds are accumulated finger movement in density-scaled pixels. helperTransform: an
    // invisible guide object that marks where a held room wants to go (none works too: the wanted
    // position is then only computed).
    InputHandler(float roomMoveLimit, float roomSlideLimit, engine::LayerMask roomLayerMask,
                 engine::LayerMask gridLayerMask, engine::LayerMask sliderLayerMask, engine::Transform* helperTransform,
                 RoomSlider* roomSlider, orvo::VibrationSystem* vibration);
    ~InputHandler();
    InputHandler(const InputHandler&) = delete;
    InputHandler& operator=(const InputHandler&) = delete;

    // Switched on, the main camera taken from the camera system, the pointer events subscribed.
    void Initialize();
    void Terminate();
    void SubscribeToEvents(bool subscribe);

    void OnInputEventFired(const InputEvent& inputEvent);
    void OnPointerDownEventFired(const orvo::PointerDownEvent& pointerDownEvent);
    void OnPointerDraggedEventFired(const orvo::PanExecutingEvent& panExecutingEvent);
    void OnPointerUpEventFired(const orvo::PointerUpEvent& pointerUpEvent);
    void OnPointerTapEventFired(const orvo::PointerTapEvent& pointerTapEvent);

    // What the camera ray through a screen position (x, y, 0) meets first on the layer.
    Room* GetRoom(glm::vec3 position);
    GridHandler* GetGridHandler(glm::vec3 position);
    RoomSlider* GetRoomSlider(glm::vec3 position);
    template <class T>
    T* GetObjectOfType(glm::vec3 mousePosition, engine::LayerMask layer);
    // The same along a ray from a world position straight down, without length limit.
    GridHandler* GetGridHandlerFromRoomPos(glm::vec3 position);
    template <class T>
    T* GetObjectOfTypeFromRoomPos(glm::vec3 position, engine::LayerMask layer);
    // Where the camera ray through the screen position meets the ground; (0, 0, 0) when it does not.
    glm::vec3 GetPlanePosition(glm::vec3 mousePosition);

    bool IsRoomSliderPossible() const;
    bool IsRoomMovementPossible() const;
    bool SlideOrRoomMovementDecidePossible() const;
    bool GridOrRoomMovementDecidePossible() const;
    // Clears the cached hits, the mode and the accumulated movement.
    void ResetValues();

    // ---- state, for the scene and its tests ----
    bool IsActive() const { return _active; }
    bool IsRoomSliderActive() const { return _isRoomSliderActive; }
    bool IsRoomMovementActive() const { return _isRoomMovementActive; }
    bool IsSlideOrRoomMovementDecideActive() const { return _slideOrRoomMovementDecideActive; }
    bool IsGridOrRoomMovementDecideActive() const { return _gridOrRoomMovementDecideActive; }
    Room* CachedRoom() const { return _cachedRoom.Get(); }
    GridHandler* CachedGrid() const { return _cachedGrid.Get(); }
    RoomSlider* CachedRoomSlider() const { return _cachedRoomSlider.Get(); }
    const engine::Ray& CachedRay() const { return _cachedRay; }
    glm::vec2 CurrentDecideVector() const { return _currentDecideVector; }
    glm::vec3 MoveOffset() const { return _moveOffset; }
    glm::vec3 PreviousPlanePosition() const { return _previousPlanePosition; }
    const engine::Plane& Plane() const { return _plane; }
    engine::Camera* MainCamera() const { return _mainCamera.Get(); }

private:
    template <class T>
    T* FirstHit(const engine::Ray& ray, engine::LayerMask layer);
    void DropRoom(Room* room);
    void PickUp(Room* room);
    orvo::VibrationSystem* Vibration();
    // The cached main camera; asked again of the camera system once the cached one is gone.
    engine::Camera* CurrentCamera();

    bool _active = false;
    bool _isRoomSliderActive = false;
    bool _isRoomMovementActive = false;
    bool _slideOrRoomMovementDecideActive = false;
    bool _gridOrRoomMovementDecideActive = false;
    float _roomMoveLimit;
    float _roomSlideLimit;
    glm::vec2 _currentDecideVector{0};
    engine::Plane _plane;  // the ground: normal +y through the origin
    glm::vec3 _moveOffset{0};
    glm::vec3 _previousPlanePosition{0};
    engine::Ref<Room> _cachedRoom;
    engine::Ref<GridHandler> _cachedGrid;
    engine::Ref<RoomSlider> _cachedRoomSlider;
    engine::Ray _cachedRay;
    engine::Ref<engine::Camera> _mainCamera;
    std::array<engine::RaycastHit, 1> _cachedHits{};
    engine::LayerMask _roomLayerMask;
    engine::LayerMask _gridLayerMask;
    engine::LayerMask _sliderLayerMask;
    engine::Ref<engine::Transform> _helperTransform;
    engine::Ref<RoomSlider> _roomSlider;
    engine::Ref<orvo::VibrationSystem> _vibration;
};

template <class T>
T* InputHandler::FirstHit(const engine::Ray& ray, engine::LayerMask layer) {
    if (engine::Physics::Raycast(ray, engine::Physics::Infinity, layer, _cachedHits) == 0) return nullptr;
    engine::BoxCollider* collider = _cachedHits[0].collider.Get();
    return collider ? collider->sceneObject().GetComponent<T>() : nullptr;
}

template <class T>
T* InputHandler::GetObjectOfType(glm::vec3 mousePosition, engine::LayerMask layer) {
    engine::Camera* camera = CurrentCamera();
    if (!camera) return nullptr;
    _cachedRay = camera->ScreenPointToRay(mousePosition);
    return FirstHit<T>(_cachedRay, layer);
}

template <class T>
T* InputHandler::GetObjectOfTypeFromRoomPos(glm::vec3 position, engine::LayerMask layer) {
    return FirstHit<T>(engine::Ray(position, glm::vec3(0, -1, 0)), layer);
}

}  // namespace house
