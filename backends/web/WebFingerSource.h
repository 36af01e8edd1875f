// Touches and the mouse from the browser's events as fingers. A touch the page handles is
// cancelled for the browser (preventDefault), so the browser makes no mouse events from it and
// nothing is reported twice; a mouse that is really a touch never reaches us.
#pragma once

#include <glm/vec2.hpp>

#include "engine/input/DeviceFingerSource.h"

namespace engine {

class WebFingerSource : public DeviceFingerSource {
public:
    // CSS pixels of the canvas (origin top-left) become device pixels from the bottom-left.
    void SetScreen(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight);
    glm::vec2 FromCss(double x, double y) const;

private:
    float _scaleX = 1, _scaleY = 1;
    float _pixelHeight = 1;
};

}  // namespace engine
