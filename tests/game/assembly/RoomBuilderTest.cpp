// Room pieces made from room templates: their cells, doors, walls, furniture and layers, and that a
// built room turned by taps covers exactly the cells the content's geometry says it does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/assembly/RoomBuilder.h"
#include "game/content/ContentFixtures.h"
#include "game/content/DoorMarks.h"
#include "game/content/Placement.h"
#include "game/house/Doors.h"
#include "game/house/Layers.h"
#include "game/house/Room.h"
#include "game/house/RoomGrid.h"
#include "game/house/RoomGridHandler.h"
#include "support/WorldTest.h"

namespace {

using house::CellPos;
using house::RoomDoor;
using house::Side;

// An L of three cells with two doors, one of them on the cell the others turn around, and two
// pieces of furniture.
house::RoomTemplate LRoom() {
    house::RoomTemplate room = content_testing::Room(
        "corner", {{0, 0}, {1, 0}, {1, 1}}, {RoomDoor{{1, 1}, Side::West, 2}, RoomDoor{{0, 0}, Side::South, 5}});
    room.colour = {0.9f, 0.8f, 0.5f, 1};
    room.furniture.push_back({.name = "bed", .cell = {1, 0}, .size = {0.6f, 0.3f, 0.8f}});
    room.furniture.push_back(
        {.name = "lamp", .shape = house::FurnitureShape::Cylinder, .cell = {1, 1}, .size = {0.2f, 0.5f, 0.2f}});
    return room;
}

CellPos Rounded(glm::vec3 world) {
    return {static_cast<int>(std::lround(world.x)), static_cast<int>(std::lround(world.z))};
}

class RoomBuilderTest : public testing_support::WorldTest {
protected:
    house::Room* Make(const house::RoomTemplate& data, glm::vec3 position = glm::vec3(0), int turns = 0) {
        engine::Templates::Register(house::RoomBuilder::MakeTemplate(data));
        const engine::Template* made = engine::Templates::Find(house::RoomBuilder::TemplateName(data.name));
        EXPECT_NE(made, nullptr);
        engine::SceneObject* object = engine::Instantiate(*made);
        object->transform().SetPosition(position);
        object->transform().SetEulerAngles({0, 90.0f * static_cast<float>(turns), 0});
        return object->GetComponent<house::Room>();
    }
};

TEST_F(RoomBuilderTest, TemplateIsNamedAfterTheRoomAndHasARoomAtItsRoot) {
    const engine::Template made = house::RoomBuilder::MakeTemplate(LRoom());
    EXPECT_EQ(made.name(), "rooms/corner");
    EXPECT_TRUE(made.RootIs<house::Room>());
}

TEST_F(RoomBuilderTest, FootprintCellsStandAroundTheCentroidInAuthoredOrder) {
    const house::RoomTemplate data = LRoom();
    house::Room* room = Make(data);
    ASSERT_NE(room, nullptr);
    const auto& grids = room->RoomGridHandler()->RoomGridList();
    ASSERT_EQ(grids.size(), data.cells.size());
    for (size_t i = 0; i < grids.size(); ++i) {
        const glm::vec3 local = grids[i]->transform().localPosition();
        EXPECT_NEAR(local.x, data.LocalPosition(data.cells[i]).x, 1e-5f) << i;
        EXPECT_NEAR(local.z, data.LocalPosition(data.cells[i]).z, 1e-5f) << i;
        EXPECT_NE(grids[i]->BoxCollider(), nullptr);
        EXPECT_NE(grids[i]->Renderer(), nullptr);
        // Neither a pick target nor a board cell: the camera's and the footprint's rays pass it.
        EXPECT_NE(grids[i]->sceneObject().layer(), house::Layers::Room);
        EXPECT_NE(grids[i]->sceneObject().layer(), house::Layers::Board);
    }
    // The cells carrying doors say which.
    EXPECT_EQ(grids[0]->Door(), (house::Door{true, 5}));
    EXPECT_EQ(grids[1]->Door(), (house::Door{false, 0}));
    EXPECT_EQ(grids[2]->Door(), (house::Door{true, 2}));
    EXPECT_EQ(room->RoomGridHandler()->GetRoomGridsWithDoor().size(), 2u);
}

TEST_F(RoomBuilderTest, PickColliderOnTheRoomLayerCoversTheFootprint) {
    house::Room* room = Make(LRoom());
    EXPECT_EQ(room->sceneObject().layer(), house::Layers::Room);
    engine::BoxCollider* pick = room->Collider();
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(&pick->sceneObject(), &room->sceneObject());
    for (const auto& grid : room->RoomGridHandler()->RoomGridList()) {
        const glm::vec3 centre = grid->transform().position() + glm::vec3(0, 0.3f, 0);
        EXPECT_TRUE(pick->bounds().Contains(centre));
    }
}

TEST_F(RoomBuilderTest, DoorsSitOnTheirCellEdgesOnTheDoorLayer) {
    const house::RoomTemplate data = LRoom();
    house::Room* room = Make(data);
    ASSERT_EQ(room->DoorList().size(), data.doors.size());
    for (size_t i = 0; i < data.doors.size(); ++i) {
        const house::Doors* door = room->DoorList()[i].Get();
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(door->id, data.doors[i].id);
        EXPECT_EQ(door->room.Get(), room);
        EXPECT_EQ(door->sceneObject().layer(), house::Layers::Door);
        ASSERT_NE(door->boxCollider.Get(), nullptr);
        const glm::vec3 expected = data.DoorLocalPosition(data.doors[i]);
        const glm::vec3 centre = door->boxCollider->bounds().center;
        EXPECT_NEAR(centre.x, expected.x, 1e-5f);
        EXPECT_NEAR(centre.z, expected.z, 1e-5f);
    }
}

// The child of a door's object with this name, or none.
engine::SceneObject* Child(const engine::Transform& parent, const std::string& name) {
    for (int i = 0; i < parent.childCount(); ++i)
        if (parent.GetChild(i)->sceneObject().name() == name) return &parent.GetChild(i)->sceneObject();
    return nullptr;
}

TEST_F(RoomBuilderTest, EachDoorsMatCarriesTheMarkOfItsId) {
    struct Case {
        int id;
        engine::PrimitiveKind kind;
        int pieces;
    };
    // Ids 0 (a frame of four bars), 8 (three dots) and 12, which takes mark 2 (a square).
    const Case cases[] = {{0, engine::PrimitiveKind::Cube, 4},
                          {8, engine::PrimitiveKind::Cylinder, 3},
                          {12, engine::PrimitiveKind::Cube, 1}};
    house::RoomTemplate data = content_testing::Room(
        "marked", {{0, 0}, {1, 0}},
        {RoomDoor{{0, 0}, Side::West, 0}, RoomDoor{{1, 0}, Side::East, 8}, RoomDoor{{1, 0}, Side::North, 12}});
    house::Room* room = Make(data);
    ASSERT_EQ(room->DoorList().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const engine::Transform& door = room->DoorList()[i]->transform();
        engine::SceneObject* mat = Child(door, "DoorMat");
        ASSERT_NE(mat, nullptr);
        EXPECT_EQ(mat->GetComponent<engine::MeshRenderer>()->material().color(), house::DoorMarks::PLATE);
        engine::SceneObject* mark = Child(door, "DoorMark");
        ASSERT_NE(mark, nullptr) << "id " << cases[i].id;
        ASSERT_EQ(mark->transform().childCount(), cases[i].pieces) << "id " << cases[i].id;
        for (int p = 0; p < cases[i].pieces; ++p) {
            const auto* piece = mark->transform().GetChild(p)->sceneObject().GetComponent<engine::MeshRenderer>();
            EXPECT_EQ(piece->primitive(), cases[i].kind) << "id " << cases[i].id;
            EXPECT_EQ(piece->material().color(), house::DoorMarks::For(cases[i].id).colour) << "id " << cases[i].id;
        }
        // The mark lies on the mat, above the floor, and stays in colour while the room is gray.
        EXPECT_GT(mark->transform().position().y, mat->transform().position().y);
    }
    // Two floors and nine walls (six edges, three of them split by a door) blend; mats and marks do not.
    EXPECT_EQ(room->RendererList().size(), 2u + 9u);
}

TEST_F(RoomBuilderTest, PlainMatsShowOnlyThatADoorIsThere) {
    const house::RoomTemplate data = LRoom();
    engine::Templates::Register(house::RoomBuilder::MakeTemplate(data, house::DoorHints::Doors));
    const engine::Template* made =
        engine::Templates::Find(house::RoomBuilder::TemplateName(data.name, house::DoorHints::Doors));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "rooms/corner/plain");
    house::Room* room = engine::Instantiate(*made)->GetComponent<house::Room>();
    for (const auto& door : room->DoorList()) {
        EXPECT_NE(Child(door->transform(), "DoorMat"), nullptr);
        EXPECT_EQ(Child(door->transform(), "DoorMark"), nullptr);
    }
}

TEST_F(RoomBuilderTest, WallsLineTheOuterEdgesWithAnOpeningAtEachDoor) {
    house::Room* room = Make(LRoom());
    // The L has 8 outer edges; the two door edges are walled in two pieces each.
    EXPECT_EQ(room->WallList().size(), 10u);
    room->LowerWalls();
    for (const auto& wall : room->WallList()) EXPECT_FLOAT_EQ(wall->position().y, house::RoomLook::WallDownY);
}

TEST_F(RoomBuilderTest, FurnitureIsListedAtUnitScaleAndEveryLookRendererBlends) {
    house::Room* room = Make(LRoom());
    ASSERT_EQ(room->FurnitureList().size(), 2u);
    for (const auto& piece : room->FurnitureList()) EXPECT_EQ(piece->localScale(), glm::vec3(1));
    // Three floors, ten walls, two pieces of furniture.
    EXPECT_EQ(room->RendererList().size(), 15u);
    for (const auto& renderer : room->RendererList())
        EXPECT_TRUE(renderer->material().HasFloat(house::Room::TransitionParameter));
    EXPECT_NE(room->CorrectParticle(), nullptr);
}

// A room turned by taps and standing at a placement's snap position covers the placement's cells,
// footprint cell i over placed cell i, with its doors on the placed doors' edges.
TEST_F(RoomBuilderTest, TurnedRoomCoversThePlacedCells) {
    const house::RoomTemplate data = LRoom();
    for (int turns = 0; turns < 4; ++turns) {
        const house::Placement placement{.turns = turns, .at = {3, 4}};
        const house::PlacedShape shape = house::Place(data, placement);
        house::Room* room = Make(data, shape.SnapPosition(), turns);
        const auto& grids = room->RoomGridHandler()->RoomGridList();
        for (size_t i = 0; i < grids.size(); ++i)
            EXPECT_EQ(Rounded(grids[i]->transform().position()), shape.cells[i]) << "turns " << turns << " cell " << i;
        for (size_t i = 0; i < shape.doors.size(); ++i) {
            const glm::vec2 edge =
                glm::vec2(shape.doors[i].cell) + glm::vec2(house::SideDirection(shape.doors[i].side)) * 0.5f;
            const glm::vec3 centre = room->DoorList()[i]->boxCollider->bounds().center;
            EXPECT_NEAR(centre.x, edge.x, 1e-4f) << "turns " << turns << " door " << i;
            EXPECT_NEAR(centre.z, edge.y, 1e-4f) << "turns " << turns << " door " << i;
        }
    }
}

// Doors judged by their boxes agree with the content's rule: facing doors of the same id meet,
// doors on other edges of the same cells do not, nor facing doors of another id.
TEST_F(RoomBuilderTest, DoorBoxesMeetExactlyWhereTheContentSaysDoorsMeet) {
    struct Case {
        const char* name;
        RoomDoor other;  // the second room's door, on its only cell, which stands at (1, 0)
        bool meets;
    };
    const Case cases[] = {
        {"facing, same id", {{0, 0}, Side::West, 1}, true},
        {"facing, other id", {{0, 0}, Side::West, 2}, false},
        {"same cell, north edge", {{0, 0}, Side::North, 1}, false},
        {"same cell, south edge", {{0, 0}, Side::South, 1}, false},
        {"far edge", {{0, 0}, Side::East, 1}, false},
    };
    for (const Case& c : cases) {
        house::RoomTemplate hall = content_testing::Room("hall", {{0, 0}}, {RoomDoor{{0, 0}, Side::East, 1}});
        house::RoomTemplate other = content_testing::Room("other", {{0, 0}}, {c.other});
        house::Room* hallRoom = Make(hall, {0, 0.1f, 0});
        hallRoom->SetConnectedToHall(true);
        house::Room* room = Make(other, {1, 0.1f, 0});
        const house::PlacedShape hallShape = house::Place(hall, {0, {0, 0}});
        const house::PlacedShape otherShape = house::Place(other, {0, {1, 0}});
        ASSERT_EQ(house::DoorsMeet(hallShape.doors[0], otherShape.doors[0]), c.meets) << c.name;
        EXPECT_EQ(room->IsInCorrectPlace(), c.meets) << c.name;
        engine::DestroyImmediate(&hallRoom->sceneObject());
        engine::DestroyImmediate(&room->sceneObject());
    }
}

}  // namespace
