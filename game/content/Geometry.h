// Board geometry every part of the house puzzle agrees on: cells and sides, quarter turns, door
// neighbours and the board-to-world mapping. The scene, the solver and the validator all use these
// functions so that a room the solver proves correct is correct in the game too.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace house {

// A board cell or a footprint offset: x = column (world +x), y = row (world +z).
using CellPos = glm::ivec2;

// The four sides of a cell. North = +y (world +z, away from the tray), east = +x.
enum class Side { North = 0, East = 1, South = 2, West = 3 };

std::string_view ToString(Side side);
std::optional<Side> ParseSide(std::string_view text);  // "north", "east", "south", "west"

Side Opposite(Side side);

// The step from a cell to its neighbour across the given side: north (0, 1), east (1, 0), ...
CellPos SideDirection(Side side);

// Turns are quarter turns of +90 degrees about world Y (one tap on a tray room). Any integer is
// accepted; it counts modulo 4, so -1 is three taps.
int NormalizeTurns(int turns);

// One quarter turn maps an offset (dx, dy) to (dy, -dx): the engine's +90 degree rotation about Y
// takes world (x, z) to (z, -x).
CellPos TurnOffset(CellPos offset, int turns);

// One quarter turn maps north -> east -> south -> west -> north, matching TurnOffset on
// SideDirection.
Side TurnSide(Side side, int turns);

// The row-major index of a cell on a board of the given width, for a cell on the board.
inline size_t CellIndex(CellPos cell, int width) {
    return static_cast<size_t>(cell.y) * static_cast<size_t>(width) + static_cast<size_t>(cell.x);
}

// The world position of a board cell's centre on the floor: cell (x, y) is world (x, 0, y).
glm::vec3 CellToWorld(CellPos cell);

// The mean of the cells' world positions: where a room's pivot (its footprint's centroid) must
// stand for its footprint to cover exactly these cells. Zero for no cells.
glm::vec3 SnapPosition(std::span<const CellPos> cells);

}  // namespace house
