// A finger was lifted, also over the user interface (sent by the touch input system).
#pragma once

#include "framework/input/FingerEvent.h"

namespace orvo {

class PointerUpEvent final : public detail::FingerEvent<PointerUpEvent> {};

}  // namespace orvo
