// Playing key-pose clips.
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Stores checked clips and plays at most one at a time, blending its keys onto the clip's target.
// SetTrigger picks the clip by index and poses it at once, then OnUpdate moves the clock and poses
// again each frame. The checks made on adding let the rest rely on a clip having at least one key
// and times that never fall.
void Animator::AddClip(Clip clip) {
    const bool ordered =
        std::is_sorted(clip.keys.begin(), clip.keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    if (clip.keys.empty() || !ordered || !clip.target) {
        Log::Error("Animator clip '{}' needs a target and keys in rising time order.", clip.trigger);
        return;
    }
    _clips.push_back(std::move(clip));
}

void Animator::SetTrigger(const std::string& trigger) {
    // The first clip added wins when two share a trigger. Triggering the clip already playing
    // restarts it.
    for (size_t i = 0; i < _clips.size(); ++i)
        if (_clips[i].trigger == trigger) {
            _playing = static_cast<int>(i);
            _time = 0;
            Pose(_clips[i], 0);
            return;
        }
    Log::Warning("Animator on '{}' has no clip for the trigger '{}'.", sceneObject().name(), trigger);
}

void Animator::SetSpeed(float speed) { _speed = std::max(0.0f, speed); }

void Animator::Rebind() {
    _playing = -1;
    _time = 0;
    _speed = 1;
    // Clips are posed in the order added, so of several sharing a target the last one's first key
    // stays.
    for (const Clip& clip : _clips) Pose(clip, 0);
}

std::string Animator::PlayingTrigger() const {
    return _playing >= 0 ? _clips[static_cast<size_t>(_playing)].trigger : std::string();
}

void Animator::OnUpdate() {
    if (_playing < 0) return;
    const Clip& clip = _clips[static_cast<size_t>(_playing)];
    const float length = clip.keys.back().time;
    _time += Time::deltaTime() * _speed;
    if (_time >= length) {
        // The overshoot is kept so a loop doesn't drift: with length 1, a time of 1.25 goes on at
        // 0.25. A zero-length clip ends even when looping, as fmod by 0 gives no number.
        if (clip.loop && length > 0) {
            _time = std::fmod(_time, length);
        } else {
            _time = length;
            _playing = -1;
        }
    }
    Pose(clip, _time);
}

void Animator::Pose(const Clip& clip, float time) {
    RectTransform* target = clip.target.Get();
    if (!target) return;
    // Finds the first key strictly later than time, so b.time is above a.time below and the
    // division is never by zero, even with keys of equal time. Keys at 0 and 1 with time 0.25 give
    // f = 0.25.
    auto next = std::upper_bound(clip.keys.begin(), clip.keys.end(), time,
                                 [](float t, const Key& key) { return t < key.time; });
    if (next == clip.keys.begin() || next == clip.keys.end()) {
        const Key& key = next == clip.keys.end() ? clip.keys.back() : clip.keys.front();
        target->SetAnchoredPosition(key.position);
        target->SetLocalScale({key.scale, key.scale, key.scale});
        return;
    }
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float f = (time - a.time) / (b.time - a.time);
    target->SetAnchoredPosition(a.position + (b.position - a.position) * f);
    const float scale = a.scale + (b.scale - a.scale) * f;
    target->SetLocalScale({scale, scale, scale});
}

}  // namespace engine::ui
