// Fixtures for the tray, room manager, scene entry and input handler: room templates registered
// by name (a Room at the root over footprint cells, with doors, walls and a pick collider on the
// room layer), the level system's current level made from a room list and a camera record, a
// tray with its area collider on the tray layer and a camera looking straight down.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "framework/core/CameraSystem.h"
#include "framework/core/Orvo.h"
#include "framework/levels/AllLevels.h"
#include "framework/levels/CameraDataSO.h"
#include "framework/levels/LevelData.h"
#include "framework/levels/LevelSystem.h"
#include "framework/levels/RoomDataSO.h"
#include "game/house/Doors.h"
#include "game/house/Layers.h"
#include "game/house/Room.h"
#include "game/house/RoomGrid.h"
#include "game/house/RoomGridHandler.h"
#include "game/house/RoomSlider.h"

namespace puzzle_test {

struct DoorSpec {
    int cell = 0;           // index into the footprint
    glm::ivec2 side{0, 1};  // (±1, 0) or (0, ±1): which edge of that cell
    int id = 1;
};

// A room as a template describes it: footprint cells relative to the first (the pivot is their
// centroid), doors and walls.
struct RoomTemplateSpec {
    std::vector<glm::ivec2> footprint{{0, 0}};
    std::vector<DoorSpec> doors;
    int walls = 2;
    house::Room::Settings settings = {};
};

inline glm::vec3 Cell(glm::ivec2 c) { return {static_cast<float>(c.x), 0, static_cast<float>(c.y)}; }

// Fills root with a room: Room, pick collider over the whole footprint, footprint cells, doors, walls.
inline void FillRoom(engine::SceneObject& root, const RoomTemplateSpec& spec) {
    glm::vec3 centroid(0);
    glm::vec3 low(1e9f), high(-1e9f);
    for (glm::ivec2 c : spec.footprint) {
        centroid += Cell(c);
        low = glm::min(low, Cell(c));
        high = glm::max(high, Cell(c));
    }
    centroid /= static_cast<float>(spec.footprint.size());

    root.SetLayer(house::Layers::Room);
    auto* room = root.AddComponent<house::Room>();
    room->SetSettings(spec.settings);
    const glm::vec3 extent = high - low + glm::vec3(1, 0, 1);
    room->SetCollider(root.AddComponent<engine::BoxCollider>(glm::vec3(extent.x - 0.1f, 0.5f, extent.z - 0.1f),
                                                             (low + high) * 0.5f - centroid));
    auto* footprint = root.AddComponent<house::RoomGridHandler>();
    footprint->SetRoom(room);
    room->SetRoomGridHandler(footprint);
    std::vector<house::RoomGrid*> grids;
    for (glm::ivec2 c : spec.footprint) {
        engine::SceneObject* object = engine::SceneObject::Create("RoomGrid", &root.transform());
        object->transform().SetLocalPosition(Cell(c) - centroid);
        auto* grid = object->AddComponent<house::RoomGrid>();
        footprint->AddRoomGrid(grid);
        grids.push_back(grid);
    }
    for (const DoorSpec& door : spec.doors) {
        house::RoomGrid* grid = grids.at(static_cast<size_t>(door.cell));
        grid->SetDoor({.isDoor = true, .doorId = door.id});
        engine::SceneObject* object = engine::SceneObject::Create("Door", &grid->transform());
        object->SetLayer(house::Layers::Door);
        object->transform().SetLocalPosition(
            glm::vec3(static_cast<float>(door.side.x) * 0.5f, 0.25f, static_cast<float>(door.side.y) * 0.5f));
        auto* doors = object->AddComponent<house::Doors>();
        doors->id = door.id;
        doors->room = room;
        doors->boxCollider = object->AddComponent<engine::BoxCollider>(glm::vec3(0.2f, 0.5f, 0.2f));
        room->AddDoor(doors);
    }
    for (int i = 0; i < spec.walls; ++i) {
        engine::SceneObject* wall = engine::SceneObject::Create("Wall", &root.transform());
        wall->transform().SetLocalPosition({0.3f * static_cast<float>(i), 0.5f, 0.4f});
        room->AddWall(&wall->transform());
    }
    engine::Material material("Room");
    material.SetFloat(house::Room::TransitionParameter, 0);
    room->AddRenderer(root.AddComponent<engine::MeshRenderer>(engine::PrimitiveKind::Cube, material));
}

inline void RegisterRoomTemplate(const std::string& name, RoomTemplateSpec spec) {
    engine::Templates::Register(engine::Template::Make<house::Room>(
        name, [spec = std::move(spec)](engine::SceneObject& root) { FillRoom(root, spec); }));
}

// A house room standing over its board cells (for the hall): built at the centroid of cells.
inline house::Room* MakeHouseRoom(const std::vector<glm::ivec2>& cells, std::vector<DoorSpec> doors,
                                  bool connectedToHall) {
    RoomTemplateSpec spec;
    glm::vec3 centroid(0);
    for (glm::ivec2 c : cells) centroid += Cell(c);
    centroid /= static_cast<float>(cells.size());
    spec.footprint = cells;
    spec.doors = std::move(doors);
    engine::SceneObject* root = engine::SceneObject::Create("HouseRoom");
    root->transform().SetPosition(centroid);
    FillRoom(*root, spec);
    auto* room = root->GetComponent<house::Room>();
    room->SetConnectedToHall(connectedToHall);
    room->DisableCollider();
    room->RoomGridHandler()->PlaceRoomGrids();
    return room;
}

// The level system plays a LevelData (index 1) with these room templates and this camera record.
inline std::shared_ptr<orvo::LevelData> PlayLevel(std::vector<std::string> rooms,
                                                  std::shared_ptr<orvo::CameraDataSO> camera = nullptr) {
    auto roomData = std::make_shared<orvo::RoomDataSO>();
    roomData->name = "TestRooms";
    roomData->roomList = std::move(rooms);
    auto level = std::make_shared<orvo::LevelData>();
    level->id = "Test";
    level->roomData = roomData;
    level->cameraData = std::move(camera);
    auto all = std::make_shared<orvo::AllLevels>();
    all->Levels = {std::make_shared<orvo::LevelData>(), level};
    orvo::LevelSystem* levels = orvo::Orvo::GetSystem<orvo::LevelSystem>();
    levels->SetAllLevels(all);
    levels->SetCurrentLevelNumber(1);
    // No controller is configured, so this only makes the record current.
    levels->ConfigureAndLoadLevel();
    return level;
}

// The tray: a RoomSlider with an area collider on the tray layer, `width` long from its origin
// along +x (it scrolls left, so the area reaches right), 2 deep along z.
inline house::RoomSlider* MakeTray(glm::vec3 position, float slideSpeed = 1000, float width = 30) {
    engine::SceneObject* tray = engine::SceneObject::Create("Tray");
    tray->SetLayer(house::Layers::Tray);
    tray->transform().SetPosition(position);
    tray->AddComponent<engine::BoxCollider>(glm::vec3(width, 0.1f, 2), glm::vec3(width / 2 - 1, -0.2f, 0));
    return tray->AddComponent<house::RoomSlider>(slideSpeed);
}

// An orthographic camera tagged "MAINCamera" looking straight down (screen up = world +z).
inline engine::Camera* MakeTopCamera(glm::vec3 position, float orthoSize) {
    engine::SceneObject* object = engine::SceneObject::Create("Camera");
    object->SetTag(orvo::CameraSystem::MAIN_CAMERA_TAG);
    object->transform().SetPosition(position);
    object->transform().SetEulerAngles({90, 0, 0});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(orthoSize);
    return camera;
}

inline glm::vec2 ScreenOf(const engine::Camera& camera, glm::vec3 world) {
    return glm::vec2(camera.WorldToScreenPoint(world));
}

}  // namespace puzzle_test
