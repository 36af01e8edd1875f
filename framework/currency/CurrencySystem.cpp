// The currency look-up by key.
#include "framework/currency/CurrencySystem.h"

namespace orvo {

std::shared_ptr<CurrencyData> CurrencySystem::GetCurrency(std::string_view key) const {
    for (const std::shared_ptr<CurrencyData>& currency : currencyScriptables)
        if (currency && currency->key == key) return currency;
    return nullptr;
}

}  // namespace orvo
