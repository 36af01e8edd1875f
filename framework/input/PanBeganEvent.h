// A pan began: sent right after each PointerDownEvent.
#pragma once

#include "framework/input/FingerEvent.h"

namespace orvo {

class PanBeganEvent final : public detail::FingerEvent<PanBeganEvent> {};

}  // namespace orvo
