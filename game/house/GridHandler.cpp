// The board cell's occupancy, here where the footprint cell class is complete.
#include "game/house/GridHandler.h"

#include "game/house/RoomGrid.h"

namespace house {

bool GridHandler::IsEmpty() const { return !roomGrid; }
bool GridHandler::IsOccupied() const { return static_cast<bool>(roomGrid); }
house::RoomGrid* GridHandler::RoomGrid() const { return roomGrid.Get(); }
void GridHandler::SetRoomGrid(house::RoomGrid* grid) { roomGrid = grid; }

}  // namespace house
