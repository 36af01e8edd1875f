// The board: the existing cells indexed by matrix position, answering availability, neighbour and
// column queries. The cells come as a row-major list with an empty entry for each hole; the matrix
// is built from it once, when the component is created.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/house/GridHandler.h"

namespace house {

class GridManager : public engine::Component {
public:
    GridManager() = default;
    // gridList: the cells in row-major order, entry width × row + column, null for a hole. A
    // negative size, or a list shorter than width × height, throws std::invalid_argument.
    GridManager(int width, int height, const std::vector<GridHandler*>& gridList);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<engine::Ref<GridHandler>>& GridList() const { return _gridList; }
    // [row][column]; empty until the component is created.
    const std::vector<std::vector<engine::Ref<GridHandler>>>& GridArray() const { return _gridArray; }

    // Builds the matrix; runs when the component is created.
    void Initialize();
    // Lets every cell tear down; runs when the component is destroyed.
    void Terminate();

    // The cell at a matrix position, or null off the board or on a hole.
    GridHandler* GetGrid(glm::ivec2 index) const;
    // Whether a cell exists at matrixPosition + index; occupancy does not matter.
    bool IsGridAvailable(glm::ivec2 matrixPosition, glm::ivec2 index) const;
    // The existing orthogonal neighbours: left, right, next row, previous row. No target logs the
    // warning "grid is null" and gives none.
    std::optional<std::vector<GridHandler*>> GetNeighbourGrids(const GridHandler* targetGrid) const;
    // A free cell of column x, scanning from the highest row down (First) or from row 0 up (Last);
    // null when the column has none. A column off the board throws std::out_of_range.
    GridHandler* GetFirstEmptyGridInColumn(int x) const;
    GridHandler* GetLastEmptyGridInColumn(int x) const;

    void OnCreate() override { Initialize(); }
    void OnDestroy() override { Terminate(); }

private:
    void SetupGridArray();
    bool IsFreeCell(int column, int row) const;
    void CheckColumn(int x) const;

    int _width = 0;
    int _height = 0;
    std::vector<engine::Ref<GridHandler>> _gridList;
    std::vector<std::vector<engine::Ref<GridHandler>>> _gridArray;
    bool _built = false;
};

}  // namespace house
