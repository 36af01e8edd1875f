// The level's rooms: made into the tray in level order, and the one announcement of completion.
#include "game/house/RoomManager.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "framework/core/EventManager.h"
#include "framework/levels/LevelData.h"
#include "framework/levels/LevelSystem.h"
#include "framework/levels/RoomDataSO.h"
#include "game/house/EndSequenceEvent.h"
#include "game/house/RoomSlider.h"

namespace house {

namespace {
// Builds the current level's rooms from their templates and watches for the last one to be
// finished. The constructor introduces itself to the tray, then spawns, handing over each room as
// it is made. Between Initialize and Terminate, a RoomCheckEvent makes the manager go through its
// whole list again, and the first pass that finds nothing uncompleted sends EndSequenceEvent.
// Rooms and tray are held as Refs, since either may be destroyed before the manager is.
const orvo::RoomDataSO* CurrentRoomData(const orvo::LevelSystem* levelSystem) {
    if (!levelSystem) return nullptr;
    // A current level of another type makes the cast null, which counts as having no room data.
    const auto* level = dynamic_cast<const orvo::LevelData*>(levelSystem->CurrentLevel().get());
    return level ? level->roomData.get() : nullptr;
}
}  // namespace

RoomManager::RoomManager(float roomSpawnOffsetInX, float spawnOffset, engine::Transform* roomParent,
                         RoomSlider* roomSlider, orvo::LevelSystem* levelSystem)
    : _spawnOffset(spawnOffset), _roomSlider(roomSlider) {
    // The tray reads its spacing and scroll limit from the manager that fills it.
    if (roomSlider) roomSlider->SetRoomManager(this);
    SpawnPlacableRooms(roomSpawnOffsetInX, roomParent, CurrentRoomData(levelSystem));
}

RoomManager::~RoomManager() {
    // The tray holds a plain pointer to this manager, which would dangle if it were not cleared
    // here.
    if (RoomSlider* slider = _roomSlider.Get()) slider->ForgetRoomManager(this);
    orvo::EventManager::ReportHandlersOf(this);
}

void RoomManager::SpawnPlacableRooms(float roomSpawnOffsetInX, engine::Transform* roomParent,
                                     const orvo::RoomDataSO* roomData) {
    // Leaving before _roomListMade is set keeps AreAllRoomsCompleted false, so a level without
    // data is not taken for a finished one.
    if (!roomData) return;
    _roomList.clear();
    _roomListMade = true;
    for (size_t i = 0; i < roomData->roomList.size(); ++i) {
        // An empty entry still takes its index, so the rooms after it keep their slots.
        if (roomData->roomList[i].empty()) continue;
        const engine::Template* roomTemplate = roomData->RoomTemplate(i);
        if (!roomTemplate) {
            engine::Log::Error("Room data '{0}' names room template '{1}', which is not registered.", roomData->name,
                               roomData->roomList[i]);
            continue;
        }
        engine::SceneObject* copy = engine::Instantiate(*roomTemplate, roomParent);
        Room* room = copy->GetComponent<Room>();
        if (!room) {
            engine::Log::Error("Room template '{0}' has no Room at its root.", roomTemplate->name());
            engine::DestroyImmediate(copy);
            continue;
        }
        engine::Transform& t = room->transform();
        t.SetLocalPosition(glm::vec3(0));
        const glm::vec3 right = roomParent ? roomParent->right() : glm::vec3(1, 0, 0);
        // The index counts data entries, not rooms made: with a spacing of 3, entry 2 stands 6
        // along the axis even if entry 1 was empty. The room must be in its slot before
        // FetchInitialPosition runs.
        t.SetPosition(t.position() + right * (static_cast<float>(i) * roomSpawnOffsetInX));
        room->FetchInitialPosition();
        room->LowerWalls();
        _roomList.emplace_back(room);
        // Passing true appends the room, which keeps the tray in level order.
        if (RoomSlider* slider = _roomSlider.Get()) slider->AddRoom(room, true);
        _roomSpawnOffsetLimit += roomSpawnOffsetInX;
    }
    // The loop added one spacing per room made, but n rooms have n − 1 gaps: four rooms at 3 give
    // 12 − 3 = 9.
    _roomSpawnOffsetLimit -= roomSpawnOffsetInX;
}

void RoomManager::Initialize() { orvo::EventManager::RegisterHandler<&RoomManager::OnRoomCheckEventFired>(this); }

void RoomManager::Terminate() { orvo::EventManager::UnregisterHandler<&RoomManager::OnRoomCheckEventFired>(this); }

bool RoomManager::AreAllRoomsCompleted() const {
    if (!_roomListMade) return false;
    // A room destroyed since it was made is passed over and does not hold up completion.
    for (const engine::Ref<Room>& ref : _roomList)
        if (const Room* room = ref.Get(); room && !room->Completed()) return false;
    return true;
}

void RoomManager::RiseAllWalls() {
    for (const engine::Ref<Room>& ref : _roomList)
        if (Room* room = ref.Get()) room->RiseWalls();
}

Room* RoomManager::GetFirstRoom() const { return _roomList.empty() ? nullptr : _roomList.front().Get(); }

void RoomManager::OnRoomCheckEventFired(const RoomCheckEvent& /*roomCheckEvent*/) {
    if (_completed || !AreAllRoomsCompleted()) return;
    // Set before sending, so a RoomCheckEvent raised while the end is being handled cannot
    // announce it again.
    _completed = true;
    EndSequenceEvent::Create().Send();
}

}  // namespace house
