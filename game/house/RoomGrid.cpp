// The footprint cell's ray cast and its claim on the board.
#include "game/house/RoomGrid.h"

#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace house {

house::GridHandler* RoomGrid::GetGridHandler(glm::vec3 offset) {
    _ray = engine::Ray(transform().position() + glm::vec3(0, 1, 0) + offset, glm::vec3(0, -1, 0));
    if (engine::Physics::Raycast(_ray, RayLength, _gridHandlerLayer, _hits) == 0) return nullptr;
    engine::BoxCollider* hit = _hits[0].collider.Get();
    return hit ? hit->sceneObject().GetComponent<house::GridHandler>() : nullptr;
}

bool RoomGrid::HasGridHandler(glm::vec3 offset) { return GetGridHandler(offset) != nullptr; }

void RoomGrid::Place() {
    house::GridHandler* cell = GetGridHandler();
    if (!cell) return;
    // A footprint cell claims one board cell at a time, so a cell it left never stays taken.
    if (house::GridHandler* previous = _gridHandler.Get(); previous && previous != cell) Unplace();
    cell->roomGrid = this;
    _gridHandler = cell;
}

void RoomGrid::Unplace() {
    house::GridHandler* cell = _gridHandler.Get();
    if (!cell) return;
    // Only a link that is still this cell's is cleared: another room may have claimed the cell since.
    if (cell->RoomGrid() == this) cell->roomGrid.Reset();
    _gridHandler.Reset();
}

}  // namespace house
