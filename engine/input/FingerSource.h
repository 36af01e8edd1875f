// Where touches come from: the backend's touch screen or mouse, or a script. Gestures polls it once
// a frame in the input phase.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace engine {

struct RawTouch {
    int id = 0;
    glm::vec2 position{0};  // screen pixels, origin bottom-left
    bool down = true;       // false: the finger left the screen at position
};

class FingerSource {
public:
    virtual ~FingerSource() = default;

    // Appends this frame's touches to out (which arrives empty), in the order they happened. Every
    // finger on the screen appears at least once with down = true; a lifted finger appears once
    // with down = false. A finger pressed and lifted within one frame appears twice. A finger that
    // stops appearing without being lifted counts as lifted where it was last seen (never a tap).
    virtual void Poll(std::vector<RawTouch>& out) = 0;
};

}  // namespace engine
