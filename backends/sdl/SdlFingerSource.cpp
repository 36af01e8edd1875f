// Mouse and touch events as raw touches.
#include "backends/sdl/SdlFingerSource.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

// Turns SDL mouse and touch events into drawable pixels counted from the bottom-left and passes
// them on as presses and moves. HandleEvent picks the kind of event, and the two From functions
// convert its coordinates with the sizes stored by SetScreen. SetScreen must therefore run before
// the first event and again whenever the window or drawable size changes.
void SdlFingerSource::SetScreen(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    _drawableWidth = static_cast<float>(std::max(1, drawableWidth));
    _drawableHeight = static_cast<float>(std::max(1, drawableHeight));
    // Drawable pixels per window point, 2 when a 400-wide window has an 800-wide drawable. The
    // lower bound of 1 prevents a division by zero.
    _scaleX = _drawableWidth / static_cast<float>(std::max(1, windowWidth));
    _scaleY = _drawableHeight / static_cast<float>(std::max(1, windowHeight));
}

// SDL counts rows from the top in whole window points; the point's pixel centre, counted from the
// bottom, is where a camera's ray should go.
glm::vec2 SdlFingerSource::FromWindow(float x, float y) const {
    // At scale 2 with a drawable 600 high, point (10, 20) becomes (21, 600 - 41) = (21, 559).
    return {(x + 0.5f) * _scaleX, _drawableHeight - (y + 0.5f) * _scaleY};
}

glm::vec2 SdlFingerSource::FromNormalised(float x, float y) const {
    // Touch positions are fractions of the window from the top-left, so only the size and the flip
    // matter: y = 0.25 in a height of 600 gives 450. There is no half-point shift, since these are
    // not whole points.
    return {x * _drawableWidth, (1 - y) * _drawableHeight};
}

void SdlFingerSource::MouseButton(bool down, float windowX, float windowY) {
    MousePressed(down, FromWindow(windowX, windowY));
}

void SdlFingerSource::MouseMotion(float windowX, float windowY) { MouseMoved(FromWindow(windowX, windowY)); }

void SdlFingerSource::Touch(int64_t touchFinger, bool down, float normalisedX, float normalisedY) {
    TouchChanged(touchFinger, down, FromNormalised(normalisedX, normalisedY));
}

void SdlFingerSource::TouchMotion(int64_t touchFinger, float normalisedX, float normalisedY) {
    TouchMoved(touchFinger, FromNormalised(normalisedX, normalisedY));
}

bool SdlFingerSource::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a finger as a mouse. Those copies are dropped, since the finger
            // events below already carry the touch and it would count twice. They still return
            // true, as do the other buttons, so they count as handled.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
            MouseButton(event.type == SDL_MOUSEBUTTONDOWN, static_cast<float>(event.button.x),
                        static_cast<float>(event.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                MouseMotion(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
            Touch(event.tfinger.fingerId, event.type == SDL_FINGERDOWN, event.tfinger.x, event.tfinger.y);
            return true;
        case SDL_FINGERMOTION:
            TouchMotion(event.tfinger.fingerId, event.tfinger.x, event.tfinger.y);
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // A release that happens while another window has the focus may never arrive here,
                // so held touches are ended now instead of staying down.
                LoseAll();
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace engine
