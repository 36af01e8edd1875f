// Mouse and touch bookkeeping shared by the device backends.
#include "engine/input/DeviceFingerSource.h"

#include <algorithm>

namespace engine {

void DeviceFingerSource::Record(int id, glm::vec2 position, bool down) {
    _pending.push_back({id, position, down});
    if (down)
        _held[id] = position;
    else
        _held.erase(id);
}

void DeviceFingerSource::MousePressed(bool down, glm::vec2 pixel) {
    if (down == _mouseDown) return;  // a release after a lost press, or a repeated press
    _mouseDown = down;
    Record(MouseFinger, pixel, down);
}

void DeviceFingerSource::MouseMoved(glm::vec2 pixel) {
    if (_mouseDown) Record(MouseFinger, pixel, true);
}

void DeviceFingerSource::TouchChanged(int64_t deviceId, bool down, glm::vec2 pixel) {
    auto it = _touchIds.find(deviceId);
    if (down) {
        if (it != _touchIds.end()) return;
        int id = 1;
        while (std::any_of(_touchIds.begin(), _touchIds.end(), [id](const auto& entry) { return entry.second == id; }))
            ++id;
        _touchIds.emplace(deviceId, id);
        Record(id, pixel, true);
        return;
    }
    if (it == _touchIds.end()) return;
    Record(it->second, pixel, false);
    _touchIds.erase(it);
}

void DeviceFingerSource::TouchMoved(int64_t deviceId, glm::vec2 pixel) {
    auto it = _touchIds.find(deviceId);
    if (it != _touchIds.end()) Record(it->second, pixel, true);
}

void DeviceFingerSource::LoseAll() {
    _mouseDown = false;
    _touchIds.clear();
    _held.clear();
}

void DeviceFingerSource::Poll(std::vector<RawTouch>& out) {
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
