// A handle to a sequence: a timeline of tweens, pauses and callbacks played as one tween.
//
//   Sequence s = tween::MakeSequence().SetId(*handRect);
//   s.Append(tween::Fade(hand, 1, 0.15f))            // 0.00 – 0.15
//    .Append(tween::Scale(handRect, 0.8f, d))         // 0.15 – 0.15+d
//    .Join(tween::Fade(tap, 1, 0.15f))                // starts with the scale
//    .AppendCallback([this] { ... })                  // once the scale has ended
//    .SetLoops(-1);
//
// Steps are added before the sequence starts playing (in the frame it was made); a tween that goes
// into a sequence no longer plays on its own, and every step reads its start value when the
// sequence reaches it. A restarting loop puts every step back to its start value first.
#pragma once

#include "engine/tween/Tween.h"

namespace engine::tween {

class Sequence : public TweenControl<Sequence> {
public:
    Sequence() = default;  // names nothing
    explicit Sequence(detail::Handle handle) : TweenControl(handle) {}

    // At the end of the timeline so far.
    Sequence& Append(const Tween& tween) { return Add(&TweenManager::Append, tween.handle()); }
    Sequence& Append(const Sequence& nested) { return Add(&TweenManager::Append, nested.handle()); }
    // At the start of the tween added last: the two play together.
    Sequence& Join(const Tween& tween) { return Add(&TweenManager::Join, tween.handle()); }
    Sequence& Join(const Sequence& nested) { return Add(&TweenManager::Join, nested.handle()); }
    // At a time from the start of the sequence (its delay not counted).
    Sequence& Insert(float time, const Tween& tween);
    Sequence& Insert(float time, const Sequence& nested);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float time, Callback callback);

    // Lets a sequence stand where a Tween handle is kept.
    Tween AsTween() const { return Tween(_handle); }
    operator Tween() const { return AsTween(); }

private:
    Sequence& Add(void (TweenManager::*f)(detail::Handle, detail::Handle), detail::Handle child) {
        (TweenManager::Get().*f)(_handle, child);
        return *this;
    }
};

inline Sequence& Sequence::Insert(float time, const Tween& tween) {
    TweenManager::Get().Insert(_handle, time, tween.handle());
    return *this;
}
inline Sequence& Sequence::Insert(float time, const Sequence& nested) {
    TweenManager::Get().Insert(_handle, time, nested.handle());
    return *this;
}
inline Sequence& Sequence::AppendInterval(float seconds) {
    TweenManager::Get().AppendInterval(_handle, seconds);
    return *this;
}
inline Sequence& Sequence::AppendCallback(Callback callback) {
    TweenManager::Get().AppendCallback(_handle, std::move(callback));
    return *this;
}
inline Sequence& Sequence::InsertCallback(float time, Callback callback) {
    TweenManager::Get().InsertCallback(_handle, time, std::move(callback));
    return *this;
}

}  // namespace engine::tween
