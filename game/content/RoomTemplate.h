// A room template as a level designer authors it in content/rooms/<name>.json: footprint, doors,
// colours and furniture, in the room's authored orientation. Pure data; the scene builds the room
// object from it.
#pragma once

#include <glm/vec3.hpp>

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "game/content/Geometry.h"

namespace house {

// A door on one side of one footprint cell. Two doors meet when they face each other across a
// shared cell edge and carry the same id.
struct RoomDoor {
    CellPos cell{0, 0};
    Side side = Side::North;
    int id = 0;
};

enum class FurnitureShape { Box, Cylinder };

// One primitive of the room's furniture; a bed is a frame box and a pillow box. Positions are in
// cell units inside the room: `offset` is from the floor centre of `cell` to the bottom centre of
// the piece (y up), `size` is the full extent (a cylinder's x and z are its diameters).
struct FurniturePiece {
    std::string name;  // what it is, for people: "bed", "pillow", "table"
    FurnitureShape shape = FurnitureShape::Box;
    CellPos cell{0, 0};
    glm::vec3 offset{0, 0, 0};
    glm::vec3 size{0.5f, 0.5f, 0.5f};
    engine::Color colour = engine::colors::White;
};

struct RoomTemplate {
    std::string name;    // the file name without ".json"
    std::string source;  // the file it was read from, for messages; empty when made in code
    // Footprint cells in the authored orientation; cells[0] is the reference cell that placements
    // and snap queries speak of. Never empty in loaded content.
    std::vector<CellPos> cells;
    std::vector<RoomDoor> doors;
    engine::Color colour = engine::colors::White;      // floor and furniture accent in colour
    engine::Color wallColour = engine::colors::White;  // walls; defaults to a warm white when not authored
    std::vector<FurniturePiece> furniture;

    bool HasCell(CellPos cell) const;
    // The footprint's centroid in the authored frame: the room's pivot.
    glm::vec2 Centroid() const;
    // Where a footprint cell's floor centre lies relative to the pivot, in world units (x, 0, y),
    // before any turn. Turning the room object by (0, 90 * turns, 0) keeps these consistent with
    // TurnOffset, so a room standing at a placement's snap position covers exactly its cells.
    glm::vec3 LocalPosition(CellPos cell) const;
    // The middle of the door's cell edge relative to the pivot, on the floor.
    glm::vec3 DoorLocalPosition(const RoomDoor& door) const;
};

}  // namespace house
