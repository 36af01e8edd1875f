// Finds a currency by its key among the currencies the scene lists.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "framework/core/BaseSystem.h"
#include "framework/currency/CurrencyData.h"

namespace orvo {

class CurrencySystem : public BaseSystem<CurrencySystem> {
public:
    // Scene data: the currencies of the game.
    std::vector<std::shared_ptr<CurrencyData>> currencyScriptables;

    // The first currency whose key is exactly key (case counts), or none.
    std::shared_ptr<CurrencyData> GetCurrency(std::string_view key) const;
};

}  // namespace orvo
