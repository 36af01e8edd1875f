// Room list lookups.
#include "framework/levels/RoomDataSO.h"

#include "engine/scene/Template.h"

namespace orvo {

// Turns a room's position into its template by name, testing the range before reading the entry.
const engine::Template* RoomDataSO::RoomTemplate(size_t i) const {
    if (i >= roomList.size() || roomList[i].empty()) return nullptr;
    return engine::Templates::Find(roomList[i]);
}

}  // namespace orvo
