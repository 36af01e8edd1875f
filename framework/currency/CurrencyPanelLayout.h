// A ready-made currency panel a game can start from: a dark pill with the currency's icon at its
// left and the amount beside it, placed by anchor like the window layouts.
//
//   orvo::CurrencyPanelLayout::Build(safeArea, coins, {1, 1}, {-150, -60});   // top right
#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/scene/Transform.h"
#include "framework/currency/CurrencyData.h"
#include "framework/currency/CurrencyPanelHandler.h"

namespace orvo {

class CurrencyPanelLayout {
public:
    static constexpr glm::vec2 SIZE{240, 72};
    static constexpr float ICON_SIZE = 60;

    // The panel under parent, showing data; enabled at once.
    static CurrencyPanelHandler* Build(engine::Transform& parent, std::shared_ptr<CurrencyData> data, glm::vec2 anchor,
                                       glm::vec2 position);
};

}  // namespace orvo
