// Builders for board and room tests, with real colliders: a board of GridHandler cells (one world
// unit each on the XZ plane, column x along +x, row y along +z) on the board layer, and rooms whose
// footprint cells are RoomGrid children around the room's pivot (the centroid of its footprint),
// with door boxes on the door layer at the footprint's edges.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "game/content/Geometry.h"
#include "game/house/Doors.h"
#include "game/house/GridHandler.h"
#include "game/house/GridManager.h"
#include "game/house/Layers.h"
#include "game/house/Room.h"
#include "game/house/RoomGrid.h"
#include "game/house/RoomGridHandler.h"

namespace house_test {

inline glm::vec3 CellCentre(glm::ivec2 cell) { return {static_cast<float>(cell.x), 0, static_cast<float>(cell.y)}; }

struct Board {
    house::GridManager* manager = nullptr;
    std::vector<house::GridHandler*> list;  // row-major, null for a hole

    house::GridHandler* At(glm::ivec2 cell) const { return list[house::CellIndex(cell, manager->Width())]; }
};

// A width × height board; holes are list indices (width × row + column) left empty.
inline Board MakeBoard(int width, int height, const std::set<int>& holes = {}) {
    Board board;
    engine::SceneObject* root = engine::SceneObject::Create("Board");
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            if (holes.count(width * row + column)) {
                board.list.push_back(nullptr);
                continue;
            }
            engine::SceneObject* cell = engine::SceneObject::Create("Cell", &root->transform());
            cell->SetLayer(house::Layers::Board);
            cell->transform().SetPosition(CellCentre({column, row}));
            // A thin slab whose top is the floor (y = 0).
            cell->AddComponent<engine::BoxCollider>(glm::vec3(1, 0.2f, 1), glm::vec3(0, -0.1f, 0));
            auto* handler = cell->AddComponent<house::GridHandler>();
            handler->SetRenderer(cell->AddComponent<engine::MeshRenderer>(engine::PrimitiveKind::Plane));
            board.list.push_back(handler);
        }
    board.manager = root->AddComponent<house::GridManager>(width, height, board.list);
    return board;
}

// A door of a room: on footprint cell `cell` (an index into the footprint), on the side (±1, 0)
// or (0, ±1) of that cell, with the door id.
struct DoorSpec {
    int cell = 0;
    glm::ivec2 side{1, 0};
    int id = 1;
};

struct RoomSpec {
    std::vector<glm::ivec2> footprint{{0, 0}};  // board cells the room covers where it is made
    std::vector<DoorSpec> doors;
    bool connectedToHall = false;
    int walls = 2;
    int furniture = 1;
    float height = 0;  // the room's y where it is made
};

struct MadeRoom {
    house::Room* room = nullptr;
    house::RoomGridHandler* footprint = nullptr;
    std::vector<house::RoomGrid*> grids;
    std::vector<house::Doors*> doors;
    std::vector<engine::Transform*> walls;
    std::vector<engine::Transform*> furniture;
    engine::MeshRenderer* floor = nullptr;
    engine::ParticleEffect* particle = nullptr;
};

// Builds a room standing over its footprint cells; its pivot is their centroid.
inline MadeRoom MakeRoom(const RoomSpec& spec, house::Room::Settings settings = {},
                         engine::Transform* parent = nullptr) {
    glm::vec3 pivot(0);
    for (glm::ivec2 cell : spec.footprint) pivot += CellCentre(cell);
    pivot /= static_cast<float>(spec.footprint.size());
    pivot.y = spec.height;

    MadeRoom made;
    engine::SceneObject* root = engine::SceneObject::Create("Room", parent);
    root->SetLayer(house::Layers::Room);
    root->transform().SetPosition(pivot);
    made.room = root->AddComponent<house::Room>();
    made.room->SetSettings(settings);
    made.room->SetConnectedToHall(spec.connectedToHall);
    made.room->SetCollider(root->AddComponent<engine::BoxCollider>(glm::vec3(0.9f, 0.5f, 0.9f)));
    made.footprint = root->AddComponent<house::RoomGridHandler>();
    made.footprint->SetRoom(made.room);
    made.room->SetRoomGridHandler(made.footprint);

    for (glm::ivec2 cell : spec.footprint) {
        engine::SceneObject* object = engine::SceneObject::Create("RoomGrid", &root->transform());
        object->transform().SetLocalPosition(CellCentre(cell) - glm::vec3(pivot.x, 0, pivot.z));
        auto* grid = object->AddComponent<house::RoomGrid>();
        grid->SetRenderer(object->AddComponent<engine::MeshRenderer>(engine::PrimitiveKind::Plane));
        made.footprint->AddRoomGrid(grid);
        made.grids.push_back(grid);
    }
    for (const DoorSpec& door : spec.doors) {
        house::RoomGrid* grid = made.grids.at(static_cast<size_t>(door.cell));
        grid->SetDoor({.isDoor = true, .doorId = door.id});
        engine::SceneObject* object = engine::SceneObject::Create("Door", &grid->transform());
        object->SetLayer(house::Layers::Door);
        object->transform().SetLocalPosition(
            glm::vec3(static_cast<float>(door.side.x) * 0.5f, 0.25f, static_cast<float>(door.side.y) * 0.5f));
        auto* doors = object->AddComponent<house::Doors>();
        doors->id = door.id;
        doors->room = made.room;
        doors->boxCollider = object->AddComponent<engine::BoxCollider>(glm::vec3(0.2f, 0.5f, 0.2f));
        made.room->AddDoor(doors);
        made.doors.push_back(doors);
    }
    for (int i = 0; i < spec.walls; ++i) {
        engine::SceneObject* wall = engine::SceneObject::Create("Wall", &root->transform());
        wall->transform().SetLocalPosition({0.5f * static_cast<float>(i), 0.5f, 0.5f});
        made.room->AddWall(&wall->transform());
        made.walls.push_back(&wall->transform());
    }
    for (int i = 0; i < spec.furniture; ++i) {
        engine::SceneObject* piece = engine::SceneObject::Create("Furniture", &root->transform());
        made.room->AddFurniture(&piece->transform());
        made.furniture.push_back(&piece->transform());
    }
    engine::Material material("Room");
    material.SetFloat(house::Room::TransitionParameter, 0);
    made.floor = root->AddComponent<engine::MeshRenderer>(engine::PrimitiveKind::Cube, material);
    made.room->AddRenderer(made.floor);
    made.particle = root->AddComponent<engine::ParticleEffect>();
    made.room->SetCorrectParticle(made.particle);
    return made;
}

}  // namespace house_test
