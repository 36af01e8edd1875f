// CSS pixels to the engine's screen pixels.
#include "backends/web/WebFingerSource.h"

#include <algorithm>

namespace engine {

void WebFingerSource::SetScreen(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight) {
    _pixelHeight = static_cast<float>(std::max(1, pixelHeight));
    _scaleX = static_cast<float>(std::max(1, pixelWidth) / std::max(1.0, cssWidth));
    _scaleY = static_cast<float>(std::max(1, pixelHeight) / std::max(1.0, cssHeight));
}

// The browser counts rows from the top in CSS pixels; the point's centre, counted from the
// bottom in device pixels, is where a camera's ray should go.
glm::vec2 WebFingerSource::FromCss(double x, double y) const {
    return {(static_cast<float>(x) + 0.5f) * _scaleX, _pixelHeight - (static_cast<float>(y) + 0.5f) * _scaleY};
}

}  // namespace engine
