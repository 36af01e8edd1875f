// Touches from SDL: the left mouse button as finger 0 and each touch-screen finger as finger 1,
// 2, ... (the lowest free number), in screen pixels with the origin at the bottom-left. SDL's own
// mouse-from-touch and touch-from-mouse emulation is switched off by the platform, so nothing is
// reported twice. Losing the window's focus loses every finger (reported as lost, never a tap).
#pragma once

#include <cstdint>

#include "engine/input/DeviceFingerSource.h"

union SDL_Event;

namespace engine {

class SdlFingerSource : public DeviceFingerSource {
public:
    // Window coordinates (mouse) and normalised touch coordinates become pixels of the drawable.
    void SetScreen(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    // Takes mouse button, mouse motion, touch and focus events; false for every other event.
    bool HandleEvent(const SDL_Event& event);

    // The same, by hand, in window coordinates (mouse) or 0..1 across the window (touch).
    void MouseButton(bool down, float windowX, float windowY);
    void MouseMotion(float windowX, float windowY);
    void Touch(int64_t touchFinger, bool down, float normalisedX, float normalisedY);
    void TouchMotion(int64_t touchFinger, float normalisedX, float normalisedY);

private:
    glm::vec2 FromWindow(float x, float y) const;
    glm::vec2 FromNormalised(float x, float y) const;

    float _scaleX = 1, _scaleY = 1;
    float _drawableWidth = 1, _drawableHeight = 1;
};

}  // namespace engine
