// A pan ended: sent right after the PointerUpEvent that ends it.
#pragma once

#include "framework/input/FingerEvent.h"

namespace orvo {

class PanEndedEvent final : public detail::FingerEvent<PanEndedEvent> {};

}  // namespace orvo
