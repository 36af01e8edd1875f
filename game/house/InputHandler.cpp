// The puzzle's pointer handling: what lies under the finger, the four modes, dragging and
// snapping a held room, dropping it, and turning tray rooms with a tap.
#include "game/house/InputHandler.h"

#include <cmath>

#include "framework/core/CameraSystem.h"
#include "framework/core/EventManager.h"
#include "framework/core/Orvo.h"
#include "game/house/RoomCheckEvent.h"
#include "game/house/RoomGridHandler.h"
#include "game/house/RoomSliderEvent.h"
#include "game/house/TimerStartEvent.h"

namespace house {

namespace {
// The touch position with z = 0, the form the ray queries take.
glm::vec3 ScreenPoint(const engine::Finger& finger) { return glm::vec3(finger.screenPosition, 0); }
}  // namespace

InputHandler::InputHandler(float roomMoveLimit, float roomSlideLimit, engine::LayerMask roomLayerMask,
                           engine::LayerMask gridLayerMask, engine::LayerMask sliderLayerMask,
                           engine::Transform* helperTransform, RoomSlider* roomSlider, orvo::VibrationSystem* vibration)
    : _roomMoveLimit(roomMoveLimit),
      _roomSlideLimit(roomSlideLimit),
      _plane(glm::vec3(0, 1, 0), glm::vec3(0)),
      _roomLayerMask(roomLayerMask),
      _gridLayerMask(gridLayerMask),
      _sliderLayerMask(sliderLayerMask),
      _helperTransform(helperTransform),
      _roomSlider(roomSlider),
      _vibration(vibration) {}

InputHandler::~InputHandler() { orvo::EventManager::ReportHandlersOf(this); }

void InputHandler::Initialize() {
    _active = true;
    _cachedHits = {};
    _mainCamera = orvo::Orvo::GetSystem<orvo::CameraSystem>()->MainCamera();
    SubscribeToEvents(true);
}

void InputHandler::Terminate() { SubscribeToEvents(false); }

// Both branches must list the same handlers: one registered here but not unregistered would stay
// subscribed after Terminate.
void InputHandler::SubscribeToEvents(bool subscribe) {
    using orvo::EventManager;
    if (subscribe) {
        EventManager::RegisterHandler<&InputHandler::OnInputEventFired>(this);
        EventManager::RegisterHandler<&InputHandler::OnPointerUpEventFired>(this);
        EventManager::RegisterHandler<&InputHandler::OnPointerTapEventFired>(this);
        EventManager::RegisterHandler<&InputHandler::OnPointerDownEventFired>(this);
        EventManager::RegisterHandler<&InputHandler::OnPointerDraggedEventFired>(this);
    } else {
        EventManager::UnregisterHandler<&InputHandler::OnInputEventFired>(this);
        EventManager::UnregisterHandler<&InputHandler::OnPointerUpEventFired>(this);
        EventManager::UnregisterHandler<&InputHandler::OnPointerTapEventFired>(this);
        EventManager::UnregisterHandler<&InputHandler::OnPointerDownEventFired>(this);
        EventManager::UnregisterHandler<&InputHandler::OnPointerDraggedEventFired>(this);
    }
}

// Changes just the flag that the pointer handlers test first; the subscriptions, the current mode
// and the cached objects stay as they are.
void InputHandler::OnInputEventFired(const InputEvent& inputEvent) { _active = inputEvent.active; }

// ---- what lies under the finger ----

Room* InputHandler::GetRoom(glm::vec3 position) { return GetObjectOfType<Room>(position, _roomLayerMask); }

GridHandler* InputHandler::GetGridHandler(glm::vec3 position) {
    return GetObjectOfType<GridHandler>(position, _gridLayerMask);
}

RoomSlider* InputHandler::GetRoomSlider(glm::vec3 position) {
    return GetObjectOfType<RoomSlider>(position, _sliderLayerMask);
}

GridHandler* InputHandler::GetGridHandlerFromRoomPos(glm::vec3 position) {
    return GetObjectOfTypeFromRoomPos<GridHandler>(position, _gridLayerMask);
}

// Also overwrites _cachedRay. A missing camera and a ray that misses the ground both give the
// origin, so callers cannot tell these cases from a real hit there.
glm::vec3 InputHandler::GetPlanePosition(glm::vec3 mousePosition) {
    engine::Camera* camera = CurrentCamera();
    if (!camera) return glm::vec3(0);
    _cachedRay = camera->ScreenPointToRay(mousePosition);
    float enter = 0;
    if (!_plane.Raycast(_cachedRay, enter)) return glm::vec3(0);
    return _cachedRay.GetPoint(enter);
}

engine::Camera* InputHandler::CurrentCamera() {
    if (!_mainCamera) _mainCamera = orvo::Orvo::GetSystem<orvo::CameraSystem>()->MainCamera();
    return _mainCamera.Get();
}

// Falls back to the registered system when the constructor received none or the handle has become
// empty. The result can still be null, so callers test it.
orvo::VibrationSystem* InputHandler::Vibration() {
    if (!_vibration) _vibration = orvo::Orvo::GetSystem<orvo::VibrationSystem>();
    return _vibration.Get();
}

// ---- modes ----

bool InputHandler::IsRoomSliderPossible() const { return !_cachedRoom && _cachedRoomSlider; }

// A board cell under the room rules this mode out; that case goes to the deciding mode, which
// waits for a clear movement.
bool InputHandler::IsRoomMovementPossible() const { return _cachedRoom && !_cachedRoomSlider && !_cachedGrid; }

bool InputHandler::SlideOrRoomMovementDecidePossible() const { return _cachedRoom && _cachedRoomSlider; }

bool InputHandler::GridOrRoomMovementDecidePossible() const { return _cachedRoom && _cachedGrid; }

// Forgets what was under the finger but keeps _moveOffset and _previousPlanePosition, which the
// next pointer-down or drag sets again where needed.
void InputHandler::ResetValues() {
    _cachedRoom = nullptr;
    _cachedGrid = nullptr;
    _cachedRoomSlider = nullptr;
    _isRoomSliderActive = false;
    _isRoomMovementActive = false;
    _slideOrRoomMovementDecideActive = false;
    _gridOrRoomMovementDecideActive = false;
    _currentDecideVector = glm::vec2(0);
}

// Used when a deciding mode turns into movement. A board room was already told at pointer-down, so
// its OnRoomPicked runs a second time here.
void InputHandler::PickUp(Room* room) {
    room->OnRoomPicked();
    if (orvo::VibrationSystem* vibration = Vibration()) vibration->TriggerSelection();
}

// ---- pointer events ----

void InputHandler::OnPointerDownEventFired(const orvo::PointerDownEvent& pointerDownEvent) {
    if (!_active) return;
    TimerStartEvent::Create().Send();
    const glm::vec3 screen = ScreenPoint(pointerDownEvent.finger);
    const glm::vec3 ground = GetPlanePosition(screen);
    _previousPlanePosition = ground;
    // Three separate rays, one per layer, so a room does not hide the board cell or the tray
    // behind it. The combination of hits selects the mode.
    _cachedRoom = GetRoom(screen);
    _cachedGrid = GetGridHandler(screen);
    _cachedRoomSlider = GetRoomSlider(screen);

    // The offset is measured now, before the finger moves, and a tray room keeps it through the
    // deciding mode. With the room at (4, 0, -3) and the finger's point at (4, 0, -3.5) it becomes
    // (0, 1, 2.5).
    Room* room = _cachedRoom.Get();
    // A room lifted from the tray floats 1 above and 2 further along +z than the finger's point.
    if (room && !room->IsOnGrid()) _moveOffset = room->transform().position() - ground + glm::vec3(0, 1, 2);
    // With neither a room nor the tray under the finger, no mode starts and no vibration is given,
    // even if a board cell was hit.
    if (!room && !_cachedRoomSlider) return;

    // The order matters when room, tray and board cell are all hit: the slide-or-move test comes
    // before the board test and wins.
    if (IsRoomSliderPossible()) {
        _isRoomSliderActive = true;
    } else if (IsRoomMovementPossible()) {
        _isRoomMovementActive = true;
        room->OnRoomPicked();
    } else if (SlideOrRoomMovementDecidePossible()) {
        // The room is not picked up yet, because the gesture may still turn out to be a scroll.
        _slideOrRoomMovementDecideActive = true;
    } else if (GridOrRoomMovementDecidePossible()) {
        _gridOrRoomMovementDecideActive = true;
        room->OnRoomPicked();
        // Replaces any offset set above: a board room is raised by 1 without the shift along z.
        _moveOffset = room->transform().position() - ground + glm::vec3(0, 1, 0);
    }
    if (orvo::VibrationSystem* vibration = Vibration()) vibration->TriggerSelection();
}

void InputHandler::OnPointerDraggedEventFired(const orvo::PanExecutingEvent& panExecutingEvent) {
    if (!_active) return;
    const engine::Finger& finger = panExecutingEvent.finger;
    const glm::vec3 p = GetPlanePosition(ScreenPoint(finger));
    Room* room = _cachedRoom.Get();

    if (_isRoomSliderActive) {
        // The tray moves by the distance since the last event: from x = 1.2 to x = 1.5 it moves by
        // 0.3.
        if (RoomSlider* slider = _cachedRoomSlider.Get()) slider->Move(p.x - _previousPlanePosition.x);
    } else if (_isRoomMovementActive) {
        if (room) {
            const glm::vec3 wanted = p + _moveOffset;
            // Marks the unsnapped position, so the guide keeps following the finger while the room
            // itself sits snapped.
            if (engine::Transform* guide = _helperTransform.Get()) guide->SetPosition(wanted);
            const glm::vec3 at = room->transform().position();
            // The footprint is tested at the wanted place without moving the room there first. For
            // a room at (2, 1, 3) wanted at (2.4, 1, 3.5) the shift is (0.4, 0, 0.5); height is
            // left out.
            const glm::vec3 shift(wanted.x - at.x, 0, wanted.z - at.z);
            house::RoomGridHandler* footprint = room->RoomGridHandler();
            // Snap where the whole footprint would stand on free cells, hovering just above them.
            const glm::vec3 target = footprint && footprint->IsPlacedOnGrids(shift)
                                         ? footprint->GetPlacedOnGridsPosition(shift) + glm::vec3(0, 0.1f, 0)
                                         : wanted;
            room->Move(target);
        }
    } else if (_slideOrRoomMovementDecideActive) {
        // Signed deltas add up, so moving 15 up and 15 down cancels out. With a limit of 20,
        // upward steps of 8, 7 and 6 reach 21 and decide on the third event.
        _currentDecideVector += finger.scaledDelta;
        // Upwards first: a room lifted out of the tray wins over a scroll that starts on it.
        if (std::abs(_currentDecideVector.y) > _roomMoveLimit) {
            _slideOrRoomMovementDecideActive = false;
            // Takes effect with the next drag event, since this one has already chosen its branch.
            _isRoomMovementActive = true;
            if (room) PickUp(room);
        } else if (std::abs(_currentDecideVector.x) > _roomSlideLimit) {
            _slideOrRoomMovementDecideActive = false;
            _isRoomSliderActive = true;
        }
    } else if (_gridOrRoomMovementDecideActive) {
        _currentDecideVector += finger.scaledDelta;
        // While undecided the room already follows the finger, 1 above the ground and without
        // _moveOffset.
        if (room) room->Move(p + glm::vec3(0, 1, 0));
        // Both axes use the move limit, because there is no tray scroll to tell apart here.
        if (std::abs(_currentDecideVector.y) > _roomMoveLimit || std::abs(_currentDecideVector.x) > _roomMoveLimit) {
            _gridOrRoomMovementDecideActive = false;
            _isRoomMovementActive = true;
            if (room) {
                // Measured again from where the room is now, since it may have moved since
                // pointer-down and the old offset would no longer match.
                _moveOffset = room->transform().position() - p + glm::vec3(0, 1, 1);
                PickUp(room);
            }
        }
    }
    // Updated in every mode, so a scroll that starts after the deciding phase continues from the
    // latest point and does not jump by the whole distance covered so far.
    _previousPlanePosition = p;
}

void InputHandler::OnPointerUpEventFired(const orvo::PointerUpEvent& /*pointerUpEvent*/) {
    if (!_active) return;
    // A board room still being decided is dropped as well, because it was picked up at
    // pointer-down and may have moved. A tray room still being decided was never lifted and stays
    // where it is.
    if (_isRoomMovementActive || _gridOrRoomMovementDecideActive)
        if (Room* room = _cachedRoom.Get()) DropRoom(room);
    // Must follow the drop, which needs the cached room, and precedes the events, so whoever
    // handles them finds no mode active.
    ResetValues();
    RoomSliderEvent::Create().Send();
    RoomCheckEvent::Create().Send();
}

void InputHandler::DropRoom(Room* room) {
    house::RoomGridHandler* footprint = room->RoomGridHandler();
    RoomSlider* slider = _roomSlider.Get();
    // Called without a shift: the test is made where the room stands at release, not where the
    // finger points.
    if (footprint && footprint->IsPlacedOnGrids()) {
        room->placed = true;
        // Takes the room out of its parent, so that it no longer moves with it.
        room->transform().SetParent(nullptr, true);
        footprint->PlaceRoomGrids();
        // Lands, then judges its place and sends its own RoomCheckEvent.
        room->MoveWithTweenUp(footprint->GetPlacedOnGridsPosition() + glm::vec3(0, 0.1f, 0));
        if (slider) slider->RemoveRoom(room);
        return;
    }
    // Reached when the room has no footprint handler or does not fit where it was released.
    room->placed = false;
    // A room from the board goes to the front of the tray; a tray room keeps its own slot.
    if (slider) slider->AddRoom(room, false);
    if (orvo::VibrationSystem* vibration = Vibration()) vibration->TriggerSelection();
}

void InputHandler::OnPointerTapEventFired(const orvo::PointerTapEvent& pointerTapEvent) {
    if (!_active) return;
    const glm::vec3 screen = ScreenPoint(pointerTapEvent.finger);
    // Both rays must hit, so a tap on a room outside the tray does nothing.
    if (!GetRoom(screen) || !GetRoomSlider(screen)) return;
    // Turns the room cached at pointer-down, not the one just hit. The tap must therefore arrive
    // before pointer-up clears the cache; after that there is just the vibration.
    if (Room* room = _cachedRoom.Get()) room->Rotate();
    if (orvo::VibrationSystem* vibration = Vibration()) vibration->TriggerLight();
}

}  // namespace house
