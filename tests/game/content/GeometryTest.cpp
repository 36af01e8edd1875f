// Cell, side and quarter-turn conventions, and their agreement with the engine's rotations.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/scene/Transform.h"
#include "game/content/Geometry.h"
#include "game/content/Placement.h"
#include "game/content/RoomTemplate.h"

namespace {

using house::CellPos;
using house::Side;

// Compares each component within 1e-4, because rotations computed from sines and cosines do not
// give exact zeros and ones.
bool Near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

// A quarter turn takes (x, y) to (y, -x), clockwise with north up: (2, 1) goes to (1, -2), then
// (-2, -1), then (-1, 2).
TEST(Geometry, QuarterTurnMapsOffsetsAndSides) {
    struct Case {
        CellPos offset;
        int turns;
        CellPos turned;
    };
    // Turn counts outside 0 to 3 wrap round: 4 changes nothing, 5 equals 1 and -1 equals 3.
    const Case cases[] = {
        {{1, 0}, 1, {0, -1}}, {{0, 1}, 1, {1, 0}},  {{2, 1}, 1, {1, -2}},  {{2, 1}, 2, {-2, -1}}, {{2, 1}, 3, {-1, 2}},
        {{2, 1}, 4, {2, 1}},  {{2, 1}, 5, {1, -2}}, {{2, 1}, -1, {-1, 2}}, {{0, 0}, 3, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(house::TurnOffset(c.offset, c.turns), c.turned)
            << c.offset.x << "," << c.offset.y << " turned " << c.turns;

    struct SideCase {
        Side side;
        int turns;
        Side turned;
    };
    // Sides follow the same clockwise order, north, east, south, west, and wrap the same way: west
    // turned -1 is south.
    const SideCase sides[] = {{Side::North, 1, Side::East},  {Side::East, 1, Side::South},
                              {Side::South, 1, Side::West},  {Side::West, 1, Side::North},
                              {Side::North, 2, Side::South}, {Side::East, 3, Side::North},
                              {Side::West, -1, Side::South}, {Side::South, 4, Side::South}};
    for (const SideCase& c : sides) EXPECT_EQ(house::TurnSide(c.side, c.turns), c.turned) << house::ToString(c.side);

    // Turning a side is turning its direction.
    for (Side side : {Side::North, Side::East, Side::South, Side::West})
        for (int turns = 0; turns < 4; ++turns)
            EXPECT_EQ(house::SideDirection(house::TurnSide(side, turns)),
                      house::TurnOffset(house::SideDirection(side), turns));
}

// Ties the integer arithmetic to the engine's angles. Cell (1, 0) is world (1, 0, 0); 90 degrees
// about Y takes it to (0, 0, -1), which is cell (0, -1), just what TurnOffset gives for one turn.
TEST(Geometry, QuarterTurnIsTheEnginesRotationAboutY) {
    // Cell (x, y) lies at world (x, 0, y); a tap adds 90 degrees to the room's Y angle.
    const CellPos offsets[] = {{1, 0}, {0, 1}, {2, -1}, {-3, 2}};
    for (CellPos o : offsets)
        for (int turns = 0; turns < 4; ++turns) {
            glm::vec3 rotated =
                engine::QuatFromEuler({0, 90.0f * static_cast<float>(turns), 0}) * house::CellToWorld(o);
            EXPECT_TRUE(Near(rotated, house::CellToWorld(house::TurnOffset(o, turns))))
                << o.x << "," << o.y << " x" << turns;
        }
}

TEST(Geometry, SidesHaveNamesAndDirections) {
    EXPECT_EQ(house::SideDirection(Side::North), CellPos(0, 1));
    EXPECT_EQ(house::SideDirection(Side::East), CellPos(1, 0));
    EXPECT_EQ(house::Opposite(Side::East), Side::West);
    EXPECT_EQ(house::Opposite(Side::North), Side::South);
    // The names written and the names read have to match, so each side must survive the round
    // trip.
    for (Side side : {Side::North, Side::East, Side::South, Side::West})
        EXPECT_EQ(house::ParseSide(house::ToString(side)), side);
    EXPECT_FALSE(house::ParseSide("up"));
    EXPECT_FALSE(house::ParseSide("North")) << "side names are lower case";
}

TEST(Geometry, SnapPositionIsTheMeanOfTheCellsWorldPositions) {
    const CellPos cells[] = {{1, 0}, {2, 0}, {2, 1}};
    // x is (1 + 2 + 2) / 3 and the cells' y, (0 + 0 + 1) / 3, becomes the world's z.
    EXPECT_TRUE(Near(house::SnapPosition(cells), {5.0f / 3, 0, 1.0f / 3}));
    // No cells give the origin; dividing by a count of zero would give NaN, which Near rejects.
    EXPECT_TRUE(Near(house::SnapPosition({}), {0, 0, 0}));
}

TEST(Placement, TurnsAboutTheReferenceCellAndMovesItToAt) {
    house::RoomTemplate room;
    room.cells = {{1, 1}, {2, 1}, {1, 2}};  // reference (1, 1); an L
    room.doors = {{{2, 1}, Side::East, 4}};
    house::PlacedShape shape = house::Place(room, {1, {3, 3}});
    // Measured from (1, 1) the cells are (0, 0), (1, 0) and (0, 1). One turn makes them (0, 0),
    // (0, -1) and (1, 0), and adding (3, 3) gives this list, in the template's order.
    EXPECT_EQ(shape.cells, (std::vector<CellPos>{{3, 3}, {3, 2}, {4, 3}}));
    ASSERT_EQ(shape.doors.size(), 1u);
    EXPECT_EQ(shape.doors[0].cell, CellPos(3, 2));
    // The side turns along with the cell, from east to south, while the id stays as it is.
    EXPECT_EQ(shape.doors[0].side, Side::South);
    EXPECT_EQ(shape.doors[0].id, 4);
}

TEST(RoomTemplate, TurnedRoomStandingAtItsSnapPositionCoversItsCells) {
    // What the scene does: the room object's pivot is its footprint's centroid, its cells are
    // children at LocalPosition, and it stands at the snap position turned by (0, 90 * turns, 0).
    house::RoomTemplate room;
    // The centroid (1.25, 0.25) is not a cell, so mixing up the pivot and the reference cell would
    // show. Unturned, the snap position is (4.25, 0, 2.25), and the first cell's local (-1.25, 0,
    // -0.25) brings it to (3, 0, 2).
    room.cells = {{0, 0}, {1, 0}, {2, 0}, {2, 1}};
    room.doors = {{{2, 1}, Side::North, 1}, {{0, 0}, Side::West, 2}};
    for (int turns = 0; turns < 4; ++turns) {
        house::PlacedShape shape = house::Place(room, {turns, {3, 2}});
        glm::quat rotation = engine::QuatFromEuler({0, 90.0f * static_cast<float>(turns), 0});
        glm::vec3 pivot = shape.SnapPosition();
        // Pairs cells by index, which relies on Place keeping their order.
        for (size_t i = 0; i < room.cells.size(); ++i)
            EXPECT_TRUE(Near(pivot + rotation * room.LocalPosition(room.cells[i]), house::CellToWorld(shape.cells[i])))
                << "cell " << i << " turns " << turns;
        for (size_t d = 0; d < room.doors.size(); ++d) {
            const house::RoomDoor& door = shape.doors[d];
            // A door sits midway between its cell and the neighbour it faces. Unturned, the first
            // door is on (5, 3) facing north, so its edge is at (5, 0, 3.5).
            glm::vec3 edge =
                (house::CellToWorld(door.cell) + house::CellToWorld(door.cell + house::SideDirection(door.side))) *
                0.5f;
            EXPECT_TRUE(Near(pivot + rotation * room.DoorLocalPosition(room.doors[d]), edge))
                << "door " << d << " turns " << turns;
        }
    }
}

}  // namespace
