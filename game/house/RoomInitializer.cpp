// Setting up the house's pre-placed rooms.
#include "game/house/RoomInitializer.h"

#include "engine/scene/SceneObject.h"

namespace house {

// Rebuilds roomList from the enabled rooms found and prepares each in turn; a disabled room is
// skipped whole, so it claims no cells here.
void RoomInitializer::OnCreate() {
    roomList.clear();
    for (Room* room : GetComponentsInChildren<Room>()) {
        if (!room->enabled()) continue;
        roomList.emplace_back(room);
        room->DisableCollider();
        room->LowerWalls();
        if (house::RoomGridHandler* footprint = room->RoomGridHandler()) footprint->PlaceRoomGrids();
    }
}

}  // namespace house
