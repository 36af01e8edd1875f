// The tray's slots, scrolling and the rooms it holds.
#include "game/house/RoomSlider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "framework/core/EventManager.h"
#include "game/house/RoomManager.h"

namespace house {

void RoomSlider::ForgetRoomManager(const house::RoomManager* roomManager) {
    if (_roomManager == roomManager) _roomManager = nullptr;
}

bool RoomSlider::Contains(const Room* room) const {
    return std::any_of(_roomList.begin(), _roomList.end(),
                       [room](const engine::Ref<Room>& r) { return r.Get() == room; });
}

void RoomSlider::AddRoom(Room* room, bool initial) {
    if (!room || Contains(room)) return;
    if (initial)
        _roomList.emplace_back(room);
    else
        _roomList.emplace(_roomList.begin(), room);
}

void RoomSlider::RemoveRoom(Room* room) {
    auto it = std::find_if(_roomList.begin(), _roomList.end(),
                           [room](const engine::Ref<Room>& r) { return r.Get() == room; });
    if (it != _roomList.end()) _roomList.erase(it);
}

void RoomSlider::Order() {
    // Rooms destroyed since the last layout leave no gap.
    std::erase_if(_roomList, [](const engine::Ref<Room>& r) { return r.Get() == nullptr; });
    const house::RoomManager* manager = _roomManager;
    const float spacing = manager ? manager->SpawnOffset() : 0.0f;
    float x = 0;
    // A copy: a room's return could in principle reach back into the tray.
    const std::vector<engine::Ref<Room>> rooms = _roomList;
    for (const engine::Ref<Room>& ref : rooms) {
        Room* room = ref.Get();
        if (!room) continue;
        room->SetInitialLocalPosition(glm::vec3(x, 0, 0));
        room->MoveToInitialPosition(&transform());
        x += spacing;
    }
}

float RoomSlider::ScrollLimit() const {
    // With no rooms made the limit would be negative; the tray then stays at home.
    const float limit = _roomManager ? _roomManager->RoomSpawnOffsetLimit() : 0.0f;
    return std::max(limit - _visibleSpan, 0.0f);
}

void RoomSlider::SetVisibleSpan(float span) {
    _visibleSpan = std::max(span, 0.0f);
    // A screen that grew may show what the tray had scrolled to reach: it comes back within limits.
    glm::vec3 p = transform().localPosition();
    const float limit = ScrollLimit();
    if (p.x < -limit) {
        _moveTween.Kill();
        p.x = -limit;
        transform().SetLocalPosition(p);
    }
}

void RoomSlider::Move(float delta) {
    _moveTween.Kill();
    const float limit = ScrollLimit();
    const glm::vec3 p = transform().localPosition();
    glm::vec3 target = p;
    target.x = std::clamp(p.x + delta, -limit, 0.0f);
    const float t = std::clamp(_slideSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    transform().SetLocalPosition(p + (target - p) * t);
}

glm::vec3 RoomSlider::GetClosestTargetPosition() const {
    const Room* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const engine::Ref<Room>& ref : _roomList) {
        const Room* room = ref.Get();
        if (!room || room->placed) continue;
        const float distance = std::abs(room->transform().position().x);
        if (distance < best) {
            best = distance;
            closest = room;
        }
    }
    if (!closest) return glm::vec3(0);
    return transform().position() - closest->transform().position();
}

void RoomSlider::OnRoomSliderEventFired(const RoomSliderEvent& /*roomSliderEvent*/) { Order(); }

void RoomSlider::OnCreate() { orvo::EventManager::RegisterHandler<&RoomSlider::OnRoomSliderEventFired>(this); }

void RoomSlider::OnDestroy() { orvo::EventManager::UnregisterHandler<&RoomSlider::OnRoomSliderEventFired>(this); }

}  // namespace house
