// The footprint's fit test, snap position and claims.
#include "game/house/RoomGridHandler.h"

#include "game/house/Room.h"

namespace house {

// Puts each question to the footprint cells in turn: a live RoomGrid looks up the board cell under
// it at the given offset, and the answers become one yes or no, or one mean position. Claiming and
// releasing are passed on to the cells. PlaceRoomGrids does not test the fit itself, so that
// answer has to come from IsPlacedOnGrids beforehand.
house::Room* RoomGridHandler::Room() const { return _room.Get(); }
void RoomGridHandler::SetRoom(house::Room* room) { _room = room; }

bool RoomGridHandler::IsPlacedOnGrids(glm::vec3 offset) {
    bool any = false;
    for (const auto& ref : _roomGridList) {
        house::RoomGrid* grid = ref.Get();
        if (!grid) continue;  // a footprint cell destroyed with its object covers nothing
        const GridHandler* cell = grid->GetGridHandler(offset);
        // One miss or one occupied cell decides for the whole footprint. No exception is made for
        // a cell this same room occupies.
        if (!cell || cell->IsOccupied()) return false;
        any = true;
    }
    // A footprint of no cells would fit anywhere, off the board too: it fits nowhere instead.
    return any;
}

glm::vec3 RoomGridHandler::GetPlacedOnGridsPosition(glm::vec3 offset) {
    glm::vec3 sum(0);
    int count = 0;
    for (const auto& ref : _roomGridList) {
        house::RoomGrid* grid = ref.Get();
        if (!grid) continue;
        if (const GridHandler* cell = grid->GetGridHandler(offset)) {
            sum += cell->transform().position();
            ++count;
        }
    }
    if (count == 0) return transform().position();
    // Only cells that found a board cell are counted: hits at x 1 and 2 out of three cells give 3
    // / 2 = 1.5.
    return sum / static_cast<float>(count);
}

void RoomGridHandler::PlaceRoomGrids() {
    for (const auto& ref : _roomGridList)
        if (house::RoomGrid* grid = ref.Get()) grid->Place();
}

void RoomGridHandler::UnplaceRoomGrids() {
    for (const auto& ref : _roomGridList)
        if (house::RoomGrid* grid = ref.Get()) grid->Unplace();
}

house::RoomGrid* RoomGridHandler::GetRoomGrid() const {
    // A destroyed first cell gives null even when later cells are alive.
    return _roomGridList.empty() ? nullptr : _roomGridList.front().Get();
}

std::vector<house::RoomGrid*> RoomGridHandler::GetRoomGridsWithDoor() const {
    std::vector<house::RoomGrid*> withDoor;
    for (const auto& ref : _roomGridList)
        if (house::RoomGrid* grid = ref.Get(); grid && grid->Door().isDoor) withDoor.push_back(grid);
    return withDoor;
}

}  // namespace house
