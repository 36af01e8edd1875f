// The shared shape of the touch input system's finger records: each carries a copy of the touching
// finger as the gesture service reported it in that frame. Receivers read its screenPosition
// (pixels, origin bottom-left, the coordinates cameras make rays from), scaledDelta (movement since
// the previous frame in density-scaled pixels) and isOverGui.
#pragma once

#include "engine/input/Finger.h"
#include "framework/core/CustomEvent.h"

namespace orvo::detail {

// Each record class derives from it once, naming itself.
template <class TSelf>
class FingerEvent : public CustomEvent<TSelf> {
public:
    static TSelf Create(const engine::Finger& finger) {
        TSelf e;
        e.finger = finger;
        return e;
    }
    engine::Finger finger;
};

}  // namespace orvo::detail
