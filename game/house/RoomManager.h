// Makes the level's room pieces into the tray when the puzzle starts, keeps the list of them, and
// announces the end of the level (EndSequenceEvent, once) when every one of them is completed.
// A plain object, made and owned by the scene entry (Main); the house's pre-placed rooms are not
// its rooms and do not count.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/house/Room.h"
#include "game/house/RoomCheckEvent.h"

namespace orvo {
class LevelSystem;
struct RoomDataSO;
}  // namespace orvo

namespace house {

class RoomSlider;

class RoomManager {
public:
    // Makes the rooms of the level system's current level (its roomData) under roomParent, slot i
    // at i × roomSpawnOffsetInX along the parent's right axis, and adds them to the tray in level
    // order. A level without room data makes nothing.
    RoomManager(float roomSpawnOffsetInX, float spawnOffset, engine::Transform* roomParent, RoomSlider* roomSlider,
                orvo::LevelSystem* levelSystem);
    ~RoomManager();
    RoomManager(const RoomManager&) = delete;
    RoomManager& operator=(const RoomManager&) = delete;

    void Initialize();  // registers the completion check for RoomCheckEvent
    void Terminate();   // unregisters it

    // Whether no room of the list is uncompleted. False while the list was never made (a level
    // without room data has no rooms to complete).
    bool AreAllRoomsCompleted() const;
    // Raises the walls of every room made here.
    void RiseAllWalls();

    float SpawnOffset() const { return _spawnOffset; }
    // How far the tray may scroll to the left: (n − 1) × spacing for n rooms made.
    float RoomSpawnOffsetLimit() const { return _roomSpawnOffsetLimit; }
    // The first room made, or none.
    Room* GetFirstRoom() const;
    const std::vector<engine::Ref<Room>>& RoomList() const { return _roomList; }
    bool IsRoomListMade() const { return _roomListMade; }
    // The end of the level has been announced.
    bool Completed() const { return _completed; }

    void OnRoomCheckEventFired(const RoomCheckEvent& roomCheckEvent);

private:
    void SpawnPlacableRooms(float roomSpawnOffsetInX, engine::Transform* roomParent, const orvo::RoomDataSO* roomData);

    bool _completed = false;
    float _spawnOffset = 0;
    float _roomSpawnOffsetLimit = 0;
    engine::Ref<RoomSlider> _roomSlider;
    std::vector<engine::Ref<Room>> _roomList;
    bool _roomListMade = false;
};

}  // namespace house
