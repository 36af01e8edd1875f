// One footprint cell of a room: a child object of the room over each board cell the room covers.
// It finds the board cell beneath it with a ray cast straight down onto the board layer, and
// claims and releases that cell.
#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/house/Door.h"
#include "game/house/GridHandler.h"
#include "game/house/Layers.h"

namespace house {

class RoomGrid : public engine::Component {
public:
    // How far below the cell's lift point (1 unit above it) a board cell is looked for.
    static constexpr float RayLength = 50;

    // The board cell this footprint cell has claimed, or none.
    house::GridHandler* GridHandler() const { return _gridHandler.Get(); }

    house::Door Door() const { return _door; }
    void SetDoor(house::Door door) { _door = door; }
    engine::LayerMask GridHandlerLayer() const { return _gridHandlerLayer; }
    void SetGridHandlerLayer(engine::LayerMask layer) { _gridHandlerLayer = layer; }
    engine::MeshRenderer* Renderer() const { return _renderer.Get(); }
    void SetRenderer(engine::MeshRenderer* renderer) { _renderer = renderer; }
    engine::BoxCollider* BoxCollider() const { return _boxCollider.Get(); }
    void SetBoxCollider(engine::BoxCollider* collider) { _boxCollider = collider; }
    // The last ray cast from this cell.
    const engine::Ray& LastRay() const { return _ray; }

    // The board cell under this cell shifted by a world offset, or none: a ray from 1 unit above
    // the shifted point straight down, up to RayLength, onto the board layer.
    house::GridHandler* GetGridHandler(glm::vec3 offset = glm::vec3(0));
    bool HasGridHandler(glm::vec3 offset = glm::vec3(0));

    // Claims the board cell beneath (occupied or not); a cell claimed before is released first.
    void Place();
    // Releases the claimed cell, if any.
    void Unplace();

private:
    engine::Ray _ray;
    std::array<engine::RaycastHit, 1> _hits{};
    engine::Ref<house::GridHandler> _gridHandler;
    house::Door _door;
    engine::LayerMask _gridHandlerLayer = Layers::BoardMask;
    engine::Ref<engine::MeshRenderer> _renderer;
    engine::Ref<engine::BoxCollider> _boxCollider;
};

}  // namespace house
