// Looking textures up by cell id.
#include "game/house/GridColorDataSO.h"

namespace house {

std::optional<std::string> GridColorDataSO::GetTexture(int id) const {
    for (const GridColorData& record : gridColorDataList)
        if (record.id == id) {
            if (record.texture.empty()) return std::nullopt;
            return record.texture;
        }
    return std::nullopt;
}

}  // namespace house
