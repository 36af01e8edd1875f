// Every frame of a pan, for every finger the gesture service reports.
#pragma once

#include "framework/input/FingerEvent.h"

namespace orvo {

class PanExecutingEvent final : public detail::FingerEvent<PanExecutingEvent> {};

}  // namespace orvo
