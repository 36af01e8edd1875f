// The tween phase, and where a tween stands at a time. The phase walks the slots playing on their
// own in creation order, straight from their addresses, and each tween calls the curve its slot
// found when the ease was set. A tween's value is a pure function of its time; a sequence keeps
// a playhead on its timeline and, when it moves, plays every step the move crosses: forwards in
// start order, backwards (a yoyo loop) in reverse, so steps that follow each other on one value
// hand it over in the right order. Steps read their start values when the playhead first reaches
// them; a restarting loop rewinds every step that has started back to its start value.
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSlot.h"

namespace engine::tween {

using detail::Entry;
using detail::kBeforeStart;
using detail::SequenceItem;
using detail::Slot;

namespace {
bool Backward(const Slot& s, int64_t pass) { return s.loopType == LoopType::Yoyo && pass % 2 == 1; }
}  // namespace

// ---- the frame phase ----

void TweenManager::Update() {
    if (_active.empty()) return;
    {
        DepthScope scope(*this);
        const int64_t frame = Time::frameCount();
        const double scaled = Time::deltaTime();
        const double unscaled = Time::unscaledDeltaTime();
        // Tweens made during this frame (also by callbacks below) begin with the next one, so a
        // tween's time counts from the frame it was made in.
        const size_t n = _active.size();
        for (size_t i = 0; i < n; ++i) {
            const Entry entry = _active[i];
            Slot& slot = *entry.slot;
            if (slot.generation != entry.generation || slot.killed || slot.nested || slot.createdFrame == frame)
                continue;
            Advance(slot, slot.unscaled ? unscaled : scaled);
        }
    }
    if (_stale) Compact();
}

// Only the tween phase calls this, inside its own DepthScope.
[[gnu::always_inline]] inline void TweenManager::Advance(Slot& slot, double dt) {
    if (dt <= 0 && slot.started) return;
    slot.position += dt;
    slot.busy = true;
    Goto(slot, slot.position, true);
    slot.busy = false;
    if (slot.killed) return;
    if (slot.completePending) {
        slot.completePending = false;
        CompleteNow(slot);
    } else if (slot.finished) {
        Finish(slot);
    }
}

// ---- playback ----

[[gnu::always_inline]] inline bool TweenManager::TargetGone(Slot& slot) {
    if (!slot.target || Object::Find(slot.target)) return false;
    KillSlot(slot, false);
    return true;
}

[[gnu::always_inline]] inline void TweenManager::Goto(Slot& slot, double position, bool callbacks) {
    if (!slot.isSequence)
        GotoTween(slot, position, callbacks);
    else if (slot.nested)
        GotoNestedSequence(slot, position, callbacks);
    else
        GotoRootSequence(slot, position, callbacks);
}

[[gnu::always_inline]] inline void TweenManager::GotoTween(Slot& s, double position, bool callbacks) {
    if (s.killed || TargetGone(s)) return;
    double local = position - s.delay;
    if (local < 0) {
        if (!s.started) return;
        local = 0;  // moved back into its delay: it shows its start value
    }
    if (!s.started) {
        s.started = true;
        if (!s.driver || !s.driver->Capture()) {
            KillSlot(s, false);
            return;
        }
    }
    const int loops = s.EffectiveLoops();
    const double d = s.duration;
    int64_t pass = 0;
    double t = 1;
    bool finished = false;
    if (d <= 0) {
        // Zero length: it stands at its end at once (also with endless loops).
        pass = loops > 0 ? loops - 1 : 0;
        finished = true;
    } else if (loops > 0 && local >= d * loops) {
        pass = loops - 1;
        finished = true;
    } else {
        // Mostly the loop of the last move: taking it as given lets the time fraction go ahead
        // without waiting on the division that confirms it (local is not negative: the cast is
        // the floor).
        pass = s.pass;
        t = (local - static_cast<double>(pass) * d) / d;
        if (const auto exact = static_cast<int64_t>(local / d); exact != pass) [[unlikely]] {
            pass = s.pass = exact;
            t = (local - static_cast<double>(pass) * d) / d;
        }
        t = std::clamp(t, 0.0, 1.0);
    }
    if (Backward(s, pass)) t = 1 - t;
    const float e = Evaluate(s.curve, static_cast<float>(t), s.easeParams);
    if (!s.driver->Apply(e)) {
        KillSlot(s, false);
        return;
    }
    if (callbacks && s.onUpdate) Invoke(s.onUpdate);
    s.finished = finished;
}

double TweenManager::EasedTimeline(const Slot& s, double within) const {
    if (s.ease == Ease::Linear || s.duration <= 0) return within;
    const float e = Evaluate(s.curve, static_cast<float>(within / s.duration), s.easeParams);
    return std::clamp(static_cast<double>(e), 0.0, 1.0) * s.duration;
}

void TweenManager::GotoNestedSequence(Slot& s, double position, bool callbacks) {
    if (s.killed || TargetGone(s)) return;
    double local = position - s.delay;
    if (local < 0) {
        if (!s.started) return;
        local = 0;
    }
    s.started = true;
    MoveTimeline(s, EasedTimeline(s, std::min(local, static_cast<double>(s.duration))), callbacks);
    if (!s.killed && callbacks && s.onUpdate) Invoke(s.onUpdate);
}

void TweenManager::GotoRootSequence(Slot& s, double position, bool callbacks) {
    if (s.killed || TargetGone(s)) return;
    const double local = position - s.delay;
    if (local < 0) return;
    s.started = true;
    const double d = s.duration;
    int64_t pass = 0;
    double within = 0;
    bool finished = false;
    if (d <= 0) {
        finished = true;  // an empty timeline: its callbacks at 0 run, then it completes
    } else if (s.loops > 0 && local >= d * s.loops) {
        pass = s.loops - 1;
        within = d;
        finished = true;
    } else {
        pass = static_cast<int64_t>(std::floor(local / d));
        within = std::clamp(local - static_cast<double>(pass) * d, 0.0, d);
    }
    double timeline = EasedTimeline(s, within);
    if (Backward(s, pass)) timeline = d - timeline;
    PlayPasses(s, pass, timeline, callbacks);
    if (s.killed) return;
    if (callbacks && s.onUpdate) Invoke(s.onUpdate);
    s.finished = finished;
}

void TweenManager::PlayPasses(Slot& s, int64_t pass, double timeline, bool callbacks) {
    if (s.pass < 0) {
        s.pass = 0;
        s.playhead = kBeforeStart;
    }
    // Every loop crossed in one move is played out, so its callbacks run once per loop.
    while (s.pass < pass) {
        MoveTimeline(s, Backward(s, s.pass) ? 0.0 : static_cast<double>(s.duration), callbacks);
        if (s.killed) return;
        ++s.pass;
        if (s.loopType == LoopType::Restart) Rewind(s);
        if (s.killed) return;
    }
    MoveTimeline(s, timeline, callbacks);
}

void TweenManager::MoveTimeline(Slot& s, double to, bool callbacks) {
    const double from = s.playhead;
    if (to >= from) {
        for (size_t i = 0; i < s.items.size(); ++i) {
            SequenceItem& item = s.items[i];
            if (item.start > to) break;
            if (!item.child) {
                if (item.start > from && callbacks && item.callback) {
                    Invoke(item.callback);
                    if (s.killed) return;
                }
                continue;
            }
            if (item.end <= from) continue;  // ended before this move
            Slot* child = Live(item.child);
            if (!child) continue;
            Goto(*child, std::clamp(to - item.start, 0.0, item.end - item.start), callbacks);
            if (s.killed) return;
            if (item.end <= to && callbacks && !child->killed && child->onComplete) {
                Invoke(child->onComplete);
                if (s.killed) return;
            }
        }
    } else {
        for (size_t i = s.items.size(); i-- > 0;) {
            SequenceItem& item = s.items[i];
            if (item.start >= from) continue;  // not reached yet
            if (!item.child) {
                if (item.start >= to && callbacks && item.callback) {
                    Invoke(item.callback);
                    if (s.killed) return;
                }
                continue;
            }
            if (item.end < to) continue;  // stays at its end
            Slot* child = Live(item.child);
            if (!child) continue;
            Goto(*child, std::clamp(to - item.start, 0.0, item.end - item.start), callbacks);
            if (s.killed) return;
        }
    }
    s.playhead = to;
}

void TweenManager::Rewind(Slot& s) {
    if (s.isSequence) {
        for (size_t i = s.items.size(); i-- > 0;) {
            Slot* child = Live(s.items[i].child);
            if (child && child->started) Rewind(*child);
            if (s.killed) return;
        }
        s.playhead = kBeforeStart;
    } else if (s.started) {
        GotoTween(s, 0, false);
    }
}

void TweenManager::CompleteNow(Slot& s) {
    DepthScope scope(*this);
    s.completePending = false;
    s.busy = true;
    if (!TargetGone(s)) {
        if (!s.isSequence) {
            // The value its last loop ends on: the end value, or the start after an even yoyo.
            const int loops = s.loops;
            const bool backward = loops > 0 && Backward(s, loops - 1);
            if (!s.started) {
                s.started = true;
                if (!s.driver || !s.driver->Capture()) KillSlot(s, false);
            }
            if (!s.killed) {
                if (!s.driver->Apply(backward ? 0.0f : 1.0f))
                    KillSlot(s, false);
                else if (s.onUpdate)
                    Invoke(s.onUpdate);
            }
        } else {
            s.started = true;
            // Finite loops: to the end of the last; endless: to the end of the loop now playing
            // (a backward yoyo loop goes on to the end of the next).
            int64_t pass = s.loops > 0 ? s.loops - 1 : std::max<int64_t>(s.pass, 0);
            if (s.loops < 0 && Backward(s, pass)) ++pass;
            PlayPasses(s, pass, Backward(s, pass) ? 0.0 : static_cast<double>(s.duration), true);
            if (!s.killed && s.onUpdate) Invoke(s.onUpdate);
        }
    }
    s.busy = false;
    if (!s.killed) Finish(s);
}

}  // namespace engine::tween
