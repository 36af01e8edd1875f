// A house's object tree: board, own rooms, roof, trees, garden and the components that run them.
#include "game/assembly/HouseBuilder.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/assembly/RoomBuilder.h"
#include "game/content/Placement.h"
#include "game/house/GridHandler.h"
#include "game/house/GridManager.h"
#include "game/house/Layers.h"
#include "game/house/RoomInitializer.h"
#include "game/presentation/EndSequence.h"
#include "game/presentation/Environment.h"

namespace house {
namespace {

engine::Color Shade(engine::Color colour, float factor) {
    return {colour.r * factor, colour.g * factor, colour.b * factor, colour.a};
}

glm::vec3 BoardCentre(const HouseLayout& house) {
    return {(static_cast<float>(house.width) - 1) / 2, 0, (static_cast<float>(house.height) - 1) / 2};
}

void BuildBoard(engine::SceneObject& root, const HouseLayout& house) {
    engine::SceneObject* board = engine::SceneObject::Create("Board", &root.transform());
    const engine::Color light{0.93f, 0.90f, 0.84f, 1};
    const engine::Color dark = Shade(light, 0.9f);
    std::vector<GridHandler*> cells;
    for (int y = 0; y < house.height; ++y)
        for (int x = 0; x < house.width; ++x) {
            if (!house.HasCell({x, y})) {
                cells.push_back(nullptr);
                continue;
            }
            engine::SceneObject* cell = engine::SceneObject::Create("Cell", &board->transform());
            cell->SetLayer(Layers::Board);
            cell->transform().SetLocalPosition(CellToWorld({x, y}));
            // A slab whose top is the floor, so rays from above meet it at y = 0.
            cell->AddComponent<engine::BoxCollider>(glm::vec3(1, HouseLook::CellSlabHeight, 1),
                                                    glm::vec3(0, -HouseLook::CellSlabHeight / 2, 0));
            auto* handler = cell->AddComponent<GridHandler>();
            engine::SceneObject* tile = engine::SceneObject::Create("Tile", &cell->transform());
            tile->transform().SetLocalPosition({0, -0.01f, 0});
            tile->transform().SetLocalScale({0.96f, 1, 0.96f});
            handler->SetRenderer(tile->AddComponent<engine::MeshRenderer>(
                engine::PrimitiveKind::Plane, engine::Material("BoardCell", (x + y) % 2 ? dark : light)));
            cells.push_back(handler);
        }
    board->AddComponent<GridManager>(house.width, house.height, cells);
}

void BuildRooms(engine::SceneObject& root, const HouseLayout& house, const GameContent& content) {
    engine::SceneObject* rooms = engine::SceneObject::Create("Rooms", &root.transform());
    for (size_t i = 0; i < house.rooms.size(); ++i) {
        const HouseRoom& placed = house.rooms[i];
        const RoomTemplate* data = content.FindRoom(placed.room);
        if (!data)
            throw std::invalid_argument(house.name + ": rooms[" + std::to_string(i) + "]: room '" + placed.room +
                                        "' does not exist");
        engine::SceneObject* object = engine::SceneObject::Create(placed.room, &rooms->transform());
        object->transform().SetLocalPosition(Place(*data, placed.placement).SnapPosition() +
                                             glm::vec3(0, HouseLook::RoomFloorY, 0));
        object->transform().SetLocalEulerAngles({0, 90.0f * static_cast<float>(placed.placement.turns), 0});
        Room* room = RoomBuilder::Build(*object, *data);
        room->SetConnectedToHall(placed.connected);
        // The house's own rooms stand where they belong from the start.
        room->SetIsOnGrid(true);
    }
}

engine::SceneObject* BuildRoof(engine::SceneObject& root, const HouseLayout& house) {
    const glm::vec3 centre = BoardCentre(house);
    engine::SceneObject* roof = engine::SceneObject::Create("Roof", &root.transform());
    // The roof's top comes to rest at the house's roof height; it reaches down onto the raised walls.
    roof->transform().SetLocalPosition({centre.x, house.roof.height, centre.z});
    const float wallTop = RoomLook::WallUpY + RoomLook::WallHeight / 2;
    const float thickness = std::max(HouseLook::RoofThickness, house.roof.height - wallTop);
    for (int y = 0; y < house.height; ++y)
        for (int x = 0; x < house.width; ++x) {
            if (!house.HasCell({x, y})) continue;
            engine::SceneObject* tile = engine::SceneObject::Create("RoofTile", &roof->transform());
            tile->transform().SetLocalPosition(CellToWorld({x, y}) - glm::vec3(centre.x, thickness / 2, centre.z));
            tile->transform().SetLocalScale({1.04f, thickness, 1.04f});
            tile->AddComponent<engine::MeshRenderer>(engine::PrimitiveKind::Cube,
                                                     engine::Material("Roof", house.roof.colour));
        }
    return roof;
}

engine::SceneObject* BuildTree(engine::Transform& parent, glm::vec3 position, float scale,
                               const EnvironmentData& colours) {
    engine::SceneObject* tree = engine::SceneObject::Create("Tree", &parent);
    tree->transform().SetLocalPosition(position);
    tree->transform().SetLocalScale(glm::vec3(scale));
    engine::SceneObject* trunk = engine::SceneObject::Create("Trunk", &tree->transform());
    trunk->transform().SetLocalPosition({0, 0.4f, 0});
    trunk->transform().SetLocalScale({0.18f, 0.8f, 0.18f});
    trunk->AddComponent<engine::MeshRenderer>(engine::PrimitiveKind::Cylinder,
                                              engine::Material("TreeTrunk", colours.trunk));
    engine::SceneObject* crown = engine::SceneObject::Create("Crown", &tree->transform());
    crown->transform().SetLocalPosition({0, 1.1f, 0});
    crown->transform().SetLocalScale({0.9f, 0.9f, 0.9f});
    crown->AddComponent<engine::MeshRenderer>(engine::PrimitiveKind::Sphere,
                                              engine::Material("TreeCrown", colours.foliage));
    return tree;
}

}  // namespace

std::string HouseBuilder::TemplateName(std::string_view houseName) { return "houses/" + std::string(houseName); }

engine::Template HouseBuilder::MakeTemplate(std::shared_ptr<const GameContent> content, const std::string& houseName) {
    if (!content || !content->FindHouse(houseName))
        throw std::invalid_argument("house '" + houseName + "' does not exist");
    return engine::Template::Make<orvo::CustomLevelController>(
        TemplateName(houseName), [content, houseName](engine::SceneObject& root) {
            Build(root, *content->FindHouse(houseName), *content);
        });
}

orvo::CustomLevelController* HouseBuilder::Build(engine::SceneObject& root, const HouseLayout& house,
                                                 const GameContent& content) {
    auto* controller = root.AddComponent<orvo::CustomLevelController>();

    BuildBoard(root, house);
    BuildRooms(root, house, content);
    engine::SceneObject* roof = BuildRoof(root, house);

    // The end sequence's trees wait below the ground until they grow.
    engine::SceneObject* trees = engine::SceneObject::Create("Trees", &root.transform());
    std::vector<engine::Ref<engine::Transform>> treeList;
    for (glm::vec3 position : house.trees)
        treeList.emplace_back(&BuildTree(trees->transform(), {position.x, -HouseLook::TreeHeight, position.z}, 1.0f,
                                         house.environment)
                                   ->transform());

    // The garden's bushes stand at the board's four outer corners, for the environment to show.
    engine::SceneObject* garden = engine::SceneObject::Create("Garden", &root.transform());
    const float w = static_cast<float>(house.width);
    const float h = static_cast<float>(house.height);
    for (glm::vec3 corner : {glm::vec3(-1.2f, 0, -0.2f), glm::vec3(w + 0.2f, 0, -0.2f),
                             glm::vec3(-1.2f, 0, h + 0.2f), glm::vec3(w + 0.2f, 0, h + 0.2f)})
        BuildTree(garden->transform(), corner, 0.5f, house.environment);
    auto* environment = garden->AddComponent<Environment>();
    Environment::Settings surroundings;
    surroundings.treeParent = &garden->transform();
    environment->SetSettings(surroundings);
    environment->FetchTrees();

    root.AddComponent<RoomInitializer>();
    auto* ending = root.AddComponent<EndSequence>();
    ending->cameraDuration = HouseLook::CameraDuration;
    ending->cameraPosition = house.closingCamera.pos;
    ending->cameraRotation = house.closingCamera.rot;
    ending->roof = &roof->transform();
    ending->targetHeight = house.roof.height;
    ending->treeList = std::move(treeList);
    return controller;
}

}  // namespace house
