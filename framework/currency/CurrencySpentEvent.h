// A price paid: every enabled currency panel takes it off the currency it shows.
#pragma once

#include "framework/core/CustomEvent.h"

namespace orvo {

class CurrencySpentEvent final : public CustomEvent<CurrencySpentEvent> {
public:
    static CurrencySpentEvent Create(float amount) {
        CurrencySpentEvent e;
        e._amount = amount;
        return e;
    }
    float Amount() const { return _amount; }

private:
    float _amount = 0;
};

}  // namespace orvo
