// The table from cell ids to the textures that show them, for the layout editor.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace house {

struct GridColorData {
    int id = 0;
    std::string texture;  // the texture's name as materials name it; empty for none
};

class GridColorDataSO {
public:
    std::vector<GridColorData> gridColorDataList;

    // The texture of the first record with this id; none when no record has it, or when that
    // record names no texture.
    std::optional<std::string> GetTexture(int id) const;
};

}  // namespace house
