// A finger touched down outside the user interface (sent by the touch input system).
#pragma once

#include "framework/input/FingerEvent.h"

namespace orvo {

class PointerDownEvent final : public detail::FingerEvent<PointerDownEvent> {};

}  // namespace orvo
