// Cell, side and quarter-turn arithmetic of the board.
#include "game/content/Geometry.h"

namespace house {

std::string_view ToString(Side side) {
    switch (side) {
        case Side::North:
            return "north";
        case Side::East:
            return "east";
        case Side::South:
            return "south";
        case Side::West:
            return "west";
    }
    // Reached only by a value cast from outside the four sides.
    return "?";
}

// Compares with ToString's own words, so the two cannot drift apart; the match is exact, and
// "North" gives nullopt.
std::optional<Side> ParseSide(std::string_view text) {
    for (Side side : {Side::North, Side::East, Side::South, Side::West})
        if (ToString(side) == text) return side;
    return std::nullopt;
}

Side Opposite(Side side) { return TurnSide(side, 2); }

CellPos SideDirection(Side side) {
    switch (side) {
        case Side::North:
            return {0, 1};
        case Side::East:
            return {1, 0};
        case Side::South:
            return {0, -1};
        case Side::West:
            return {-1, 0};
    }
    return {0, 0};
}

// C++'s % keeps the sign: -1 % 4 is -1, then + 4 gives 3. The second % brings 5 + 4 - 4 style
// results back below 4, as for 5: 1 + 4 = 5, then 1.
int NormalizeTurns(int turns) { return ((turns % 4) + 4) % 4; }

CellPos TurnOffset(CellPos offset, int turns) {
    // Both old components are read before the assignment: (2, 1) becomes (1, -2), then (-2, -1).
    for (int i = NormalizeTurns(turns); i > 0; --i) offset = {offset.y, -offset.x};
    return offset;
}

// Relies on the sides being numbered in turning order: west (3) plus one turn wraps to north (0).
Side TurnSide(Side side, int turns) { return static_cast<Side>((static_cast<int>(side) + NormalizeTurns(turns)) % 4); }

glm::vec3 CellToWorld(CellPos cell) { return {static_cast<float>(cell.x), 0.0f, static_cast<float>(cell.y)}; }

glm::vec3 SnapPosition(std::span<const CellPos> cells) {
    // Avoids dividing by zero below.
    if (cells.empty()) return {0, 0, 0};
    glm::vec3 sum{0, 0, 0};
    for (CellPos c : cells) sum += CellToWorld(c);
    return sum / static_cast<float>(cells.size());
}

}  // namespace house
