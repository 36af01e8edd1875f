// Mouse and touch events as raw touches.
#include "backends/sdl/SdlFingerSource.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

void SdlFingerSource::SetScreen(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    _drawableWidth = static_cast<float>(std::max(1, drawableWidth));
    _drawableHeight = static_cast<float>(std::max(1, drawableHeight));
    _scaleX = _drawableWidth / static_cast<float>(std::max(1, windowWidth));
    _scaleY = _drawableHeight / static_cast<float>(std::max(1, windowHeight));
}

// SDL counts rows from the top in whole window points; the point's pixel centre, counted from the
// bottom, is where a camera's ray should go.
glm::vec2 SdlFingerSource::FromWindow(float x, float y) const {
    return {(x + 0.5f) * _scaleX, _drawableHeight - (y + 0.5f) * _scaleY};
}

glm::vec2 SdlFingerSource::FromNormalised(float x, float y) const {
    return {x * _drawableWidth, (1 - y) * _drawableHeight};
}

void SdlFingerSource::Record(int id, glm::vec2 position, bool down) {
    _pending.push_back({id, position, down});
    if (down)
        _held[id] = position;
    else
        _held.erase(id);
}

void SdlFingerSource::MouseButton(bool down, float windowX, float windowY) {
    if (down == _mouseDown) return;  // a release after a lost press, or a repeated press
    _mouseDown = down;
    Record(MouseFinger, FromWindow(windowX, windowY), down);
}

void SdlFingerSource::MouseMotion(float windowX, float windowY) {
    if (_mouseDown) Record(MouseFinger, FromWindow(windowX, windowY), true);
}

void SdlFingerSource::Touch(int64_t touchFinger, bool down, float normalisedX, float normalisedY) {
    auto it = _touchIds.find(touchFinger);
    if (down) {
        if (it != _touchIds.end()) return;
        int id = 1;
        while (std::any_of(_touchIds.begin(), _touchIds.end(), [id](const auto& entry) { return entry.second == id; }))
            ++id;
        _touchIds.emplace(touchFinger, id);
        Record(id, FromNormalised(normalisedX, normalisedY), true);
        return;
    }
    if (it == _touchIds.end()) return;
    Record(it->second, FromNormalised(normalisedX, normalisedY), false);
    _touchIds.erase(it);
}

void SdlFingerSource::TouchMotion(int64_t touchFinger, float normalisedX, float normalisedY) {
    auto it = _touchIds.find(touchFinger);
    if (it != _touchIds.end()) Record(it->second, FromNormalised(normalisedX, normalisedY), true);
}

void SdlFingerSource::LoseAll() {
    _mouseDown = false;
    _touchIds.clear();
    _held.clear();
}

bool SdlFingerSource::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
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
                LoseAll();
                return true;
            }
            return false;
        default: return false;
    }
}

void SdlFingerSource::Poll(std::vector<RawTouch>& out) {
    out.insert(out.end(), _pending.begin(), _pending.end());
    // A finger held still sends no events, yet must appear in every frame it is down.
    _seen.clear();
    for (const RawTouch& t : _pending)
        if (t.down) _seen.push_back(t.id);
    for (const auto& [id, position] : _held)
        if (std::find(_seen.begin(), _seen.end(), id) == _seen.end()) out.push_back({id, position, true});
    _pending.clear();
}

}  // namespace engine
