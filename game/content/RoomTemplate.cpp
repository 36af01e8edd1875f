// Pivot-relative positions of a room template's cells and doors.
#include "game/content/RoomTemplate.h"

#include <algorithm>

namespace house {

bool RoomTemplate::HasCell(CellPos cell) const { return std::find(cells.begin(), cells.end(), cell) != cells.end(); }

// The plain average of the cells: (0, 0) and (1, 0) give (0.5, 0). An empty footprint yields the
// origin, since the division below would have a zero count.
glm::vec2 RoomTemplate::Centroid() const {
    if (cells.empty()) return {0, 0};
    glm::vec2 sum{0, 0};
    for (CellPos c : cells) sum += glm::vec2(c);
    return sum / static_cast<float>(cells.size());
}

glm::vec3 RoomTemplate::LocalPosition(CellPos cell) const {
    glm::vec2 d = glm::vec2(cell) - Centroid();
    return {d.x, 0.0f, d.y};
}

glm::vec3 RoomTemplate::DoorLocalPosition(const RoomDoor& door) const {
    // Half a step from the cell's centre towards the door's side reaches the edge; the grid's y
    // becomes world z.
    glm::vec2 step = glm::vec2(SideDirection(door.side)) * 0.5f;
    return LocalPosition(door.cell) + glm::vec3(step.x, 0.0f, step.y);
}

}  // namespace house
