// The tray: the horizontal strip at the bottom of the screen that holds the rooms not yet on the
// board. It lays them out in slots along its local x axis, scrolls sideways under the finger
// within limits, and takes rooms back when a drop fails.
//
// What a scene provides: one tray object carrying this component and one BoxCollider covering
// the tray area, on the tray layer (Layers::Tray, or whatever layer Main's sliderLayerMask names),
// so the input handler's camera ray finds it. Rooms become children of this object. Its slot
// spacing and scroll limit come from the room manager that fills it (the scene entry's), which
// introduces itself to the tray when it is made.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/house/Room.h"
#include "game/house/RoomSliderEvent.h"

namespace house {

class RoomManager;

class RoomSlider : public engine::Component {
public:
    RoomSlider() = default;
    // slideSpeed: how closely the tray follows the finger (fraction per second; × frame time,
    // limited to 1, per scroll step).
    explicit RoomSlider(float slideSpeed) : _slideSpeed(slideSpeed) {}

    float SlideSpeed() const { return _slideSpeed; }
    void SetSlideSpeed(float slideSpeed) { _slideSpeed = slideSpeed; }

    // The room manager that filled the tray; none before one is made or after it is gone (the
    // tray then lays out with no spacing and does not scroll).
    house::RoomManager* RoomManager() const { return _roomManager; }

    // The rooms in the tray, in slot order (handles of destroyed rooms read as null).
    const std::vector<engine::Ref<Room>>& RoomList() const { return _roomList; }
    bool Contains(const Room* room) const;

    // A room already listed stays where it is; otherwise initial appends it, !initial puts it at
    // the front (a room that came back from the board).
    void AddRoom(Room* room, bool initial);
    void RemoveRoom(Room* room);
    // Slots at 0, s, 2s, … along the local x axis in list order, s the room manager's spacing;
    // every listed room is re-parented here and tweened into its slot.
    void Order();
    // One scroll step by the finger's movement along world x since the previous step: towards
    // the moved position, by SlideSpeed × frame time of the way, never right of home (0) nor left
    // of −ScrollLimit().
    void Move(float delta);

    // How much of the slot line, from the first slot on, the screen shows with the tray at home
    // (world units; 0 until the scene says). The tray scrolls only as far as brings the last slot
    // to the end of that span: on a wide screen that shows every slot it does not scroll.
    float VisibleSpan() const { return _visibleSpan; }
    void SetVisibleSpan(float span);
    // How far left the tray may scroll: the room manager's RoomSpawnOffsetLimit less the span
    // already in view, never below 0.
    float ScrollLimit() const;
    // The tray position that brings the tray room (placed false) nearest to world x 0 to the
    // world origin; the zero vector when there is none.
    glm::vec3 GetClosestTargetPosition() const;

    // A tween of the tray made elsewhere; the next scroll step stops it.
    engine::tween::Tween MoveTween() const { return _moveTween; }
    void SetMoveTween(engine::tween::Tween tween) { _moveTween = tween; }

    void OnRoomSliderEventFired(const RoomSliderEvent& roomSliderEvent);

    void OnCreate() override;
    void OnDestroy() override;

private:
    // The manager calls these when it is made and when it goes away.
    friend class house::RoomManager;
    void SetRoomManager(house::RoomManager* roomManager) { _roomManager = roomManager; }
    void ForgetRoomManager(const house::RoomManager* roomManager);

    engine::tween::Tween _moveTween;
    house::RoomManager* _roomManager = nullptr;  // cleared by the manager when it goes away
    std::vector<engine::Ref<Room>> _roomList;
    float _slideSpeed = 10;
    float _visibleSpan = 0;
};

}  // namespace house
