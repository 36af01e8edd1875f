// Asks for the store-rating request; the rate-us handler sends it on only at the configured level.
#pragma once

#include "framework/core/CustomEvent.h"

namespace orvo {

class RequestRateUsEvent final : public CustomEvent<RequestRateUsEvent> {
public:
    static RequestRateUsEvent Create() { return {}; }
};

}  // namespace orvo
