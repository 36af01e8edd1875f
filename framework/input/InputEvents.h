// The touch input system's records: a finger's pointer and pan reports, each carrying a copy of
// the touching finger as the gesture service reported it in that frame, and the first touch of a
// level. Receivers read the finger's screenPosition (pixels, origin bottom-left, the coordinates
// cameras make rays from), scaledDelta (movement since the previous frame in density-scaled
// pixels) and isOverGui.
#pragma once

#include "engine/input/Finger.h"
#include "framework/core/CustomEvent.h"

namespace orvo {

namespace detail {
// The shared shape of the finger records; each record class derives from it once.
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
}  // namespace detail

// A finger touched down outside the user interface.
class PointerDownEvent final : public detail::FingerEvent<PointerDownEvent> {};
// A finger was lifted, also over the user interface.
class PointerUpEvent final : public detail::FingerEvent<PointerUpEvent> {};
// A tap outside the user interface; it comes before the pointer-up of the same touch.
class PointerTapEvent final : public detail::FingerEvent<PointerTapEvent> {};
// Right after each PointerDownEvent.
class PanBeganEvent final : public detail::FingerEvent<PanBeganEvent> {};
// Every frame of a pan, for every finger the gesture service reports.
class PanExecutingEvent final : public detail::FingerEvent<PanExecutingEvent> {};
// Right after the PointerUpEvent that ends a pan.
class PanEndedEvent final : public detail::FingerEvent<PanEndedEvent> {};

// The first pointer-down of a level.
class FirstInputEvent final : public CustomEvent<FirstInputEvent> {
public:
    static FirstInputEvent Create() { return FirstInputEvent(); }
};

}  // namespace orvo
