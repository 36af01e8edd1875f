// A tap outside the user interface; it comes before the pointer-up of the same touch.
#pragma once

#include "framework/input/FingerEvent.h"

namespace orvo {

class PointerTapEvent final : public detail::FingerEvent<PointerTapEvent> {};

}  // namespace orvo
