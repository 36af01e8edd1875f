// The scripted touch queue.
#include "engine/input/ScriptedFingerSource.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

// Queues scripted steps by frame, and Poll reads them from the front. Press, MoveTo and Release
// check and change _scripted, the state at the write cursor, while _held follows what Poll has
// handed out, so the two differ while steps are queued. Tap and Drag are built from these steps
// and Wait.
void ScriptedFingerSource::Add(const RawTouch& touch) {
    if (_frames.size() <= _cursor) _frames.resize(_cursor + 1);
    _frames[_cursor].push_back(touch);
}

void ScriptedFingerSource::Press(int id, glm::vec2 position) {
    if (_scripted.contains(id))
        throw std::logic_error(fmt::format("Finger {} is pressed again without being released.", id));
    _scripted[id] = position;
    Add({id, position, true});
}

void ScriptedFingerSource::MoveTo(int id, glm::vec2 position) {
    auto it = _scripted.find(id);
    if (it == _scripted.end()) throw std::logic_error(fmt::format("Finger {} is moved but is not down.", id));
    it->second = position;
    Add({id, position, true});
}

void ScriptedFingerSource::Release(int id) {
    auto it = _scripted.find(id);
    if (it == _scripted.end()) throw std::logic_error(fmt::format("Finger {} is released but is not down.", id));
    // The position is passed by value, so it outlives the map entry that the other overload
    // erases.
    Release(id, it->second);
}

void ScriptedFingerSource::Release(int id, glm::vec2 position) {
    if (!_scripted.erase(id)) throw std::logic_error(fmt::format("Finger {} is released but is not down.", id));
    Add({id, position, false});
}

void ScriptedFingerSource::Wait(int frames) {
    if (frames < 0) throw std::invalid_argument(fmt::format("Cannot wait {} frames.", frames));
    // Only the cursor moves; Add creates the skipped frames, empty, when the next step is written.
    _cursor += static_cast<size_t>(frames);
}

void ScriptedFingerSource::Tap(int id, glm::vec2 position, int holdFrames) {
    if (holdFrames < 0) throw std::invalid_argument(fmt::format("A tap cannot be held {} frames.", holdFrames));
    Press(id, position);
    Wait(holdFrames);
    Release(id);
    Wait();
}

void ScriptedFingerSource::Drag(int id, glm::vec2 from, glm::vec2 to, int frames) {
    if (frames < 1) throw std::invalid_argument(fmt::format("A drag needs at least one frame, not {}.", frames));
    Press(id, from);
    for (int i = 1; i <= frames; ++i) {
        Wait();
        // Worked out from the start each time, so rounding does not build up: from x 100 to 400 in
        // 10 frames, i = 1 gives 130 and i = 10 gives 400.
        MoveTo(id, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    }
    Wait();
    Release(id);
    Wait();
}

bool ScriptedFingerSource::Idle() const {
    const bool nothingQueued =
        std::all_of(_frames.begin(), _frames.end(), [](const auto& frame) { return frame.empty(); });
    // A finger can be in _held with nothing queued, when its press was read and no release was
    // written.
    return nothingQueued && _held.empty() && _scripted.empty();
}

bool ScriptedFingerSource::IsScriptedDown(int id) const { return _scripted.contains(id); }

void ScriptedFingerSource::Poll(std::vector<RawTouch>& out) {
    std::vector<RawTouch> frame;
    if (!_frames.empty()) {
        frame = std::move(_frames.front());
        _frames.pop_front();
    }
    // The cursor counts from the front of the queue, so it drops with each frame read, 3 becoming
    // 2; at 0 it stays on the next frame to be read.
    if (_cursor > 0) --_cursor;
    // Held fingers without a step this frame stay where they are.
    for (const auto& [id, position] : _held) {
        const bool stepped =
            std::any_of(frame.begin(), frame.end(), [held = id](const RawTouch& t) { return t.id == held; });
        // A lift counts as a step too, so a finger released in this frame is not also reported as
        // held.
        if (!stepped) out.push_back({id, position, true});
    }
    for (const RawTouch& touch : frame) {
        out.push_back(touch);
        if (touch.down)
            _held[touch.id] = touch.position;
        else
            _held.erase(touch.id);
    }
}

}  // namespace engine
