// Building the board matrix and the queries over it.
#include "game/house/GridManager.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/content/Geometry.h"

namespace house {

GridManager::GridManager(int width, int height, const std::vector<GridHandler*>& gridList)
    : _width(width), _height(height) {
    if (width < 0 || height < 0)
        throw std::invalid_argument(fmt::format("GridManager: a board of {} x {} cells cannot exist", width, height));
    // Multiplied as size_t, because the product of two large int dimensions could overflow int.
    const size_t needed = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (gridList.size() < needed)
        throw std::invalid_argument(fmt::format("GridManager: a board of {} x {} needs {} list entries, got {}", width,
                                                height, needed, gridList.size()));
    // Entries beyond width × height are kept too: they get no place in the matrix, but Terminate
    // still visits them.
    _gridList.reserve(gridList.size());
    for (GridHandler* cell : gridList) _gridList.emplace_back(cell);
}

void GridManager::Initialize() {
    if (_built) return;  // the matrix is built once
    SetupGridArray();
    _built = true;
}

// Copies the flat list into rows and tells each existing cell its position, which
// GetNeighbourGrids later reads back. A hole stays an empty entry.
void GridManager::SetupGridArray() {
    _gridArray.assign(static_cast<size_t>(_height), std::vector<engine::Ref<GridHandler>>(static_cast<size_t>(_width)));
    for (int row = 0; row < _height; ++row)
        for (int column = 0; column < _width; ++column) {
            const engine::Ref<GridHandler>& entry = _gridList[CellIndex({column, row}, _width)];
            _gridArray[static_cast<size_t>(row)][static_cast<size_t>(column)] = entry;
            if (GridHandler* cell = entry.Get()) cell->SetMatrixPosition({column, row});
        }
}

// Walks the flat list rather than the matrix, so it also works when the matrix was not built.
void GridManager::Terminate() {
    for (const auto& entry : _gridList)
        if (GridHandler* cell = entry.Get()) cell->Terminate();
}

GridHandler* GridManager::GetGrid(glm::ivec2 index) const {
    // This check also covers the bounds and the unbuilt matrix, so the indexing below cannot leave
    // the array.
    if (!IsGridAvailable(index, {0, 0})) return nullptr;
    return _gridArray[static_cast<size_t>(index.y)][static_cast<size_t>(index.x)].Get();
}

bool GridManager::IsGridAvailable(glm::ivec2 matrixPosition, glm::ivec2 index) const {
    if (!_built) return false;
    // The sum is what gets tested, so a position off the board is fine as long as the offset
    // brings it back on.
    const glm::ivec2 p = matrixPosition + index;
    if (p.x < 0 || p.y < 0 || p.x >= _width || p.y >= _height) return false;
    return static_cast<bool>(_gridArray[static_cast<size_t>(p.y)][static_cast<size_t>(p.x)]);
}

std::optional<std::vector<GridHandler*>> GridManager::GetNeighbourGrids(const GridHandler* targetGrid) const {
    if (!targetGrid) {
        engine::Log::Warning("grid is null");
        return std::nullopt;
    }
    static constexpr glm::ivec2 kOffsets[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    std::vector<GridHandler*> neighbours;
    const glm::ivec2 at = targetGrid->MatrixPosition();
    for (glm::ivec2 offset : kOffsets)
        if (IsGridAvailable(at, offset)) neighbours.push_back(GetGrid(at + offset));
    // A target with no existing neighbours gives an empty list, unlike a null target, which gives
    // no list.
    return neighbours;
}

// Does no bounds check: callers must have validated the column and seen that the matrix is built.
// A hole is not free.
bool GridManager::IsFreeCell(int column, int row) const {
    const GridHandler* cell = _gridArray[static_cast<size_t>(row)][static_cast<size_t>(column)].Get();
    return cell && !cell->IsOccupied();
}

void GridManager::CheckColumn(int x) const {
    if (x < 0 || x >= _width)
        throw std::out_of_range(fmt::format("GridManager: column {} is not on a board of {} columns", x, _width));
}

GridHandler* GridManager::GetFirstEmptyGridInColumn(int x) const {
    // Comes before the built test, so a bad column throws even while the matrix is still empty.
    CheckColumn(x);
    if (!_built) return nullptr;
    // On a board of 5 rows this tries 4, 3, 2, 1, 0. Holes and occupied cells are passed over and
    // do not end the scan.
    for (int row = _height - 1; row >= 0; --row)
        if (IsFreeCell(x, row)) return _gridArray[static_cast<size_t>(row)][static_cast<size_t>(x)].Get();
    return nullptr;
}

GridHandler* GridManager::GetLastEmptyGridInColumn(int x) const {
    CheckColumn(x);
    if (!_built) return nullptr;
    for (int row = 0; row < _height; ++row)
        if (IsFreeCell(x, row)) return _gridArray[static_cast<size_t>(row)][static_cast<size_t>(x)].Get();
    return nullptr;
}

}  // namespace house
