// The fingers of a real device: the mouse as finger 0 and each touch as finger 1, 2, ... (the lowest
// free number), fed by a backend's events already turned into screen pixels (origin bottom-left).
// Each backend translates its own events and coordinates; the bookkeeping is the same everywhere.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/FingerSource.h"

namespace engine {

class DeviceFingerSource : public FingerSource {
public:
    static constexpr int MouseFinger = 0;

    // The left button. A release without a press, or a second press, is ignored.
    void MousePressed(bool down, glm::vec2 pixel);
    // Only a held mouse is a finger; moves without the button are ignored.
    void MouseMoved(glm::vec2 pixel);
    // A touch began (down) or ended; deviceId is the device's own number for it.
    void TouchChanged(int64_t deviceId, bool down, glm::vec2 pixel);
    void TouchMoved(int64_t deviceId, glm::vec2 pixel);
    // The window lost its focus or the page was hidden: every finger is lost (never a tap).
    void LoseAll();

    void Poll(std::vector<RawTouch>& out) override;

    // Fingers down now, by their engine id.
    size_t heldCount() const { return _held.size(); }

private:
    void Record(int id, glm::vec2 position, bool down);

    bool _mouseDown = false;
    std::map<int64_t, int> _touchIds;  // device touch id → engine finger id
    std::map<int, glm::vec2> _held;    // engine id → last position
    std::vector<RawTouch> _pending;    // since the last poll, in order
    std::vector<int> _seen;            // scratch for Poll
};

}  // namespace engine
