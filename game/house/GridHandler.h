// One existing cell of the board: a scene object of its own with a collider on the board layer,
// found by the rays room footprints cast down. It knows its place in the board matrix and which
// room footprint cell, if any, has claimed it.
#pragma once

#include <glm/vec2.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace house {

class RoomGrid;

class GridHandler : public engine::Component {
public:
    // The footprint cell occupying this board cell; none while the cell is free. A weak handle, so
    // a room destroyed while it stands on the board leaves its cells free.
    engine::Ref<house::RoomGrid> roomGrid;

    bool IsEmpty() const;
    bool IsOccupied() const;

    // x = column, y = row; the board manager writes it when it builds its matrix.
    glm::ivec2 MatrixPosition() const { return _matrixPosition; }
    void SetMatrixPosition(glm::ivec2 position) { _matrixPosition = position; }

    house::RoomGrid* RoomGrid() const;
    void SetRoomGrid(house::RoomGrid* grid);

    // The cell's visual, set when the board is made; may be none.
    engine::MeshRenderer* Renderer() const { return _renderer.Get(); }
    void SetRenderer(engine::MeshRenderer* renderer) { _renderer = renderer; }

    // Hooks for cell looks and set-up; a plain cell has nothing to do in them.
    void Initialize() {}
    void Terminate() {}
    void Select() {}
    void Deselect() {}

private:
    glm::ivec2 _matrixPosition{0};
    engine::Ref<engine::MeshRenderer> _renderer;
};

}  // namespace house
