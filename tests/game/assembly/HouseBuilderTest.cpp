// Level content made from houses: the board's cells on the board layer, the house's own rooms
// standing on their cells with the hall connected, the roof hidden until the end, the end
// sequence's closing view; and every shipped house and room builds the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "framework/levels/CustomLevelController.h"
#include "game/assembly/HouseBuilder.h"
#include "game/assembly/RoomBuilder.h"
#include "game/content/ContentFixtures.h"
#include "game/content/ContentLoader.h"
#include "game/content/Placement.h"
#include "game/house/GridManager.h"
#include "game/house/Layers.h"
#include "game/house/RoomInitializer.h"
#include "game/presentation/EndSequence.h"
#include "game/presentation/Environment.h"
#include "support/WorldTest.h"

namespace {

using house::CellPos;
using house::RoomDoor;
using house::Side;

// A 3 × 2 board with a hole at (2, 1); the hall on (0, 0)-(1, 0), connected, with a door north.
std::shared_ptr<house::GameContent> SmallHouse() {
    // The rows of the plan run from the highest y down: "##." is y = 1, which puts the hole at (2,
    // 1), and "###" is y = 0. The hall's two cells start at (0, 0) and the store's single cell is
    // at (2, 0), so the whole lower row is taken and the upper one is free.
    house::HouseLayout layout =
        content_testing::House("home", {"##.", "###"},
                               {{.room = "hall", .placement = {0, {0, 0}}, .connected = true},
                                {.room = "store", .placement = {1, {2, 0}}, .connected = false}});
    layout.roof.height = 2.5f;
    layout.trees = {{-2, 0, 1}, {5, 0, 1}};
    layout.closingCamera = {.orthoSize = 5, .pos = {1, 9, -10}, .rot = {40, 0, 0}};
    // The layout is moved into the content, so everything set on it has to be set before this
    // point.
    auto content = std::make_shared<house::GameContent>(
        content_testing::OneLevel(std::move(layout),
                                  {content_testing::Room("hall", {{0, 0}, {1, 0}}, {RoomDoor{{0, 0}, Side::North, 1}}),
                                   content_testing::Room("store", {{0, 0}}, {})},
                                  {}));
    return content;
}

// Fixture that turns content into a live house in an otherwise empty test world.
class HouseBuilderTest : public testing_support::WorldTest {
protected:
    // Registers the templates of all the content's rooms, then the house's, and instantiates the
    // house by its template name. The rooms come first so that they can be found by the time the
    // house is made. The result stays in the scene until the caller destroys it or the test ends.
    engine::SceneObject* Make(const std::shared_ptr<house::GameContent>& content, const std::string& name) {
        for (const auto& [roomName, room] : content->rooms)
            engine::Templates::Register(house::RoomBuilder::MakeTemplate(room));
        engine::Templates::Register(house::HouseBuilder::MakeTemplate(content, name));
        const engine::Template* made = engine::Templates::Find(house::HouseBuilder::TemplateName(name));
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns
        // nothing; the null case is handled in the return.
        EXPECT_NE(made, nullptr);
        // Placed at the origin without rotation, so a cell's place on the board is also its place
        // in the world.
        return made ? engine::Instantiate(*made, glm::vec3(0), glm::quat(1, 0, 0, 0)) : nullptr;
    }
};

TEST_F(HouseBuilderTest, RootCarriesTheLevelControllerTheSpawnManagerLooksFor) {
    // A template can be asked for its name and root class without being instantiated, so nothing
    // is registered here.
    const engine::Template made = house::HouseBuilder::MakeTemplate(SmallHouse(), "home");
    EXPECT_EQ(made.name(), "houses/home");
    EXPECT_TRUE(made.RootIs<orvo::CustomLevelController>());
    // A house name the content does not have is refused when the template is made, not later when
    // a level spawns it.
    EXPECT_THROW(house::HouseBuilder::MakeTemplate(SmallHouse(), "nowhere"), std::invalid_argument);
}

TEST_F(HouseBuilderTest, BoardHasACellObjectPerExistingCellOnTheBoardLayer) {
    engine::SceneObject* root = Make(SmallHouse(), "home");
    auto* board = root->transform().GetComponentInChildren<house::GridManager>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Width(), 3);
    EXPECT_EQ(board->Height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            house::GridHandler* cell = board->GetGrid({x, y});
            // The hole has no object at all, so code that asks the board for a cell has to expect
            // null inside its bounds. Five of the six positions have a cell.
            if (x == 2 && y == 1) {
                EXPECT_EQ(cell, nullptr);
                continue;
            }
            ASSERT_NE(cell, nullptr) << x << "," << y;
            EXPECT_EQ(cell->MatrixPosition(), glm::ivec2(x, y));
            EXPECT_EQ(cell->transform().position(), house::CellToWorld({x, y}));
            EXPECT_EQ(cell->sceneObject().layer(), house::Layers::Board);
            EXPECT_NE(cell->GetComponent<engine::BoxCollider>(), nullptr);
            EXPECT_NE(cell->Renderer(), nullptr);
            // A ray straight down from above the cell, on the board layer, finds this cell.
            engine::RaycastHit hit;
            // The mask limits the ray to the board, so a room standing on the cell cannot be hit
            // in its place. The ray starts 5 above the cell, well within its reach of 50.
            ASSERT_TRUE(
                engine::Physics::Raycast(engine::Ray(house::CellToWorld({x, y}) + glm::vec3(0, 5, 0), {0, -1, 0}), hit,
                                         50, house::Layers::BoardMask));
            EXPECT_EQ(hit.collider->sceneObject().GetComponent<house::GridHandler>(), cell);
        }
}

TEST_F(HouseBuilderTest, HouseRoomsStandOnTheirCellsWithTheHallConnected) {
    engine::SceneObject* root = Make(SmallHouse(), "home");
    auto* initializer = root->GetComponent<house::RoomInitializer>();
    ASSERT_NE(initializer, nullptr);
    // The list keeps the order of the house's layout: the hall first, then the store.
    ASSERT_EQ(initializer->roomList.size(), 2u);
    auto* board = root->transform().GetComponentInChildren<house::GridManager>();

    const house::Room* hall = initializer->roomList[0].Get();
    EXPECT_TRUE(hall->ConnectedToHall());
    EXPECT_FALSE(hall->Collider()->enabled());  // the house's own rooms cannot be picked
    // A room's grids are in the order of its cells, so grid 0 stands on (0, 0) and grid 1 on (1,
    // 0). The board has to refer to these very objects, not merely count the cells as taken.
    EXPECT_EQ(board->GetGrid({0, 0})->RoomGrid(), hall->RoomGridHandler()->RoomGridList()[0].Get());
    EXPECT_EQ(board->GetGrid({1, 0})->RoomGrid(), hall->RoomGridHandler()->RoomGridList()[1].Get());

    const house::Room* store = initializer->roomList[1].Get();
    EXPECT_FALSE(store->ConnectedToHall());
    // A room takes its cells whether or not it is connected to the hall.
    EXPECT_TRUE(board->GetGrid({2, 0})->IsOccupied());
    EXPECT_TRUE(board->GetGrid({0, 1})->IsEmpty());
    EXPECT_TRUE(board->GetGrid({1, 1})->IsEmpty());
    // The walls of a connected room are down from the start, without any animation having run.
    for (const auto& wall : hall->WallList()) EXPECT_FLOAT_EQ(wall->position().y, house::RoomLook::WallDownY);
}

TEST_F(HouseBuilderTest, EndSequenceHasTheClosingViewRoofAndTrees) {
    engine::SceneObject* root = Make(SmallHouse(), "home");
    auto* ending = root->GetComponent<house::EndSequence>();
    ASSERT_NE(ending, nullptr);
    // The ending works on the same initializer, and so on the same rooms, as the house itself.
    EXPECT_EQ(ending->roomInitializer.Get(), root->GetComponent<house::RoomInitializer>());
    EXPECT_EQ(ending->cameraPosition, glm::vec3(1, 9, -10));
    EXPECT_EQ(ending->cameraRotation, glm::vec3(40, 0, 0));
    EXPECT_FLOAT_EQ(ending->targetHeight, 2.5f);
    ASSERT_NE(ending->roof.Get(), nullptr);
    EXPECT_FALSE(ending->roof->sceneObject().activeSelf());  // hidden until the camera arrives
    // The roof already stands at its final height while inactive, the same height the ending has
    // as its target.
    EXPECT_FLOAT_EQ(ending->roof->position().y, 2.5f);
    ASSERT_EQ(ending->treeList.size(), 2u);
    for (const auto& tree : ending->treeList) EXPECT_LT(tree->position().y, 0);  // waiting below the ground

    const auto* garden = root->transform().GetComponentInChildren<house::Environment>();
    ASSERT_NE(garden, nullptr);
    // The garden keeps its own list of trees, apart from the two that the layout gives to the
    // ending.
    EXPECT_EQ(garden->TreeList().size(), 4u);
}

// Every house the game ships builds, its board matches its plan and exactly the cells of its own
// rooms are taken.
TEST_F(HouseBuilderTest, EveryShippedHouseBuildsWithItsRoomsOnTheirCells) {
    const auto root = std::filesystem::path(HOUSE_SOURCE_DIR);
    house::ContentLoadResult loaded = house::ContentLoader::Load(root / "content");
    // The first problem is read only when loading has failed, and it then names the cause.
    ASSERT_TRUE(loaded.Ok()) << loaded.problems.front().ToString();
    // The content is moved out of the result, so loaded.content must not be read after this.
    auto content = std::make_shared<house::GameContent>(std::move(*loaded.content));
    for (const auto& [name, layout] : content->houses) {
        // Make registers all the room templates again for each house, so registering a name a
        // second time has to be allowed.
        engine::SceneObject* house = Make(content, name);
        ASSERT_NE(house, nullptr) << name;
        const auto* board = house->transform().GetComponentInChildren<house::GridManager>();
        // The taken cells are worked out from the plan by Place, apart from the board, so a
        // mistake in how the builder puts rooms down shows as a difference.
        std::set<std::pair<int, int>> taken;
        for (const house::HouseRoom& placed : layout.rooms)
            for (CellPos cell : house::Place(*content->FindRoom(placed.room), placed.placement).cells)
                taken.insert({cell.x, cell.y});
        for (int y = 0; y < layout.height; ++y)
            for (int x = 0; x < layout.width; ++x) {
                const house::GridHandler* cell = board->GetGrid({x, y});
                // Existence is settled before occupancy, since only a cell that exists can be
                // asked whether it is taken.
                ASSERT_EQ(cell != nullptr, layout.HasCell({x, y})) << name << " " << x << "," << y;
                if (cell) {
                    // A cell's count in the set is 0 or 1, so this fails both for a planned cell
                    // left free and for a taken one that no room claims.
                    EXPECT_EQ(cell->IsOccupied(), taken.count({x, y}) == 1) << name << " " << x << "," << y;
                }
            }
        // Each house is made at the origin, so it has to be gone at once, not at the end of a
        // frame, or the next one would stand in the same place.
        engine::DestroyImmediate(house);
    }
}

}  // namespace
