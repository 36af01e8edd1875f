// Asks whether a price is affordable: every enabled currency panel answers for its currency by
// running one of the two actions (a missing one is skipped). With no enabled panel nobody answers.
#pragma once

#include <functional>
#include <utility>

#include "framework/core/CustomEvent.h"

namespace orvo {

class IsCurrencyEnoughEvent final : public CustomEvent<IsCurrencyEnoughEvent> {
public:
    using Action = std::function<void()>;

    static IsCurrencyEnoughEvent Create(float price, Action haveEnoughCallback, Action notHaveEnoughCallback) {
        IsCurrencyEnoughEvent e;
        e._price = price;
        e._haveEnoughCallback = std::move(haveEnoughCallback);
        e._notHaveEnoughCallback = std::move(notHaveEnoughCallback);
        return e;
    }
    float Price() const { return _price; }
    const Action& HaveEnoughCallback() const { return _haveEnoughCallback; }
    const Action& NotHaveEnoughCallback() const { return _notHaveEnoughCallback; }

private:
    float _price = 0;
    Action _haveEnoughCallback;
    Action _notHaveEnoughCallback;
};

}  // namespace orvo
