// One finger on the screen as the gesture reports hand it out: where it is, where it was, how far
// it moved, and what happened to it this frame. Receivers read it during the report; the record
// changes with the next frame, so keep copies of the values, not the reference.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

struct Finger {
    int index = 0;  // the backend's id for this touch
    // Screen pixels, origin at the bottom-left corner: the coordinates cameras make rays from.
    glm::vec2 screenPosition{0};
    glm::vec2 lastScreenPosition{0};   // at the previous frame (the touch point on its first)
    glm::vec2 startScreenPosition{0};  // where it touched down
    glm::vec2 screenDelta{0};          // pixels moved since the previous frame
    // screenDelta × reference density / screen density, so thresholds mean the same distance on
    // every screen; × 1 when the screen reports no density.
    glm::vec2 scaledDelta{0};
    float farthestScaledDistance = 0;  // the farthest it got from the start, in scaled pixels
    float age = 0;                     // real seconds since it touched down
    // Whether it touched down on the user interface; decided at touch-down and kept for the whole
    // touch, so a drag that starts on a button stays a button touch.
    bool isOverGui = false;
    bool down = false;  // touched down in this frame
    bool up = false;    // lifted (or lost) in this frame
    bool tap = false;   // this frame's lift ends a tap
    int tapCount = 0;   // in the frame of a tap: 1, 2 for a double tap, ...
};

}  // namespace engine
