// Options and control shared by Tween and Sequence. Setters return the handle for chaining:
//
//   tween::Scale(button, 1.0f, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([this] { ... });
//
// A handle is a weak name: after its tween completed or was killed every call does nothing and
// IsActive() is false, so keeping one in a field ("the running rotation, or none") is safe.
#pragma once

#include <functional>
#include <utility>

#include "engine/routine/Routine.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

template <class Self>
class TweenControl {
public:
    using Callback = std::function<void()>;

    // Tweens start with the default ease (Tweens.h SetDefaultEase); sequences play their timeline
    // linearly unless given one. Punches and shakes start linear.
    Self& SetEase(Ease ease, const EaseParams& params = {}) { return Do(&TweenManager::SetEase, ease, params); }
    // Seconds before the first loop starts; the start value is read when the delay is over.
    Self& SetDelay(float seconds) { return Do(&TweenManager::SetDelay, seconds); }
    // loops = -1 plays forever; inside a sequence an endless tween plays once.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { return Do(&TweenManager::SetLoops, loops, type); }
    // After the last loop.
    Self& OnComplete(Callback callback) { return Do(&TweenManager::SetOnComplete, std::move(callback)); }
    // Once, whenever it stops existing: killed, or after OnComplete. Not called when the tween dies
    // because its target was destroyed (its callbacks belong to that target's world).
    Self& OnKill(Callback callback) { return Do(&TweenManager::SetOnKill, std::move(callback)); }
    // After every change of value.
    Self& OnUpdate(Callback callback) { return Do(&TweenManager::SetOnUpdate, std::move(callback)); }
    // The object it belongs to: KillByTarget finds it, and it dies when the object is destroyed.
    // Shortcuts set the animated object themselves.
    Self& SetTarget(const Object& target) { return Do(&TweenManager::SetTarget, target); }
    Self& SetId(TweenId id) { return Do(&TweenManager::SetId, std::move(id)); }
    // Real time (Time::unscaledDeltaTime()): plays on while the time scale is 0.
    Self& SetUnscaledTime(bool unscaled = true) { return Do(&TweenManager::SetUnscaledTime, unscaled); }

    // Inside a sequence these do nothing (kill or complete the sequence instead).
    void Kill(bool complete = false) const { TweenManager::Get().Kill(_handle, complete); }
    void Complete() const { TweenManager::Get().Complete(_handle); }

    bool IsActive() const { return TweenManager::Get().IsActive(_handle); }
    explicit operator bool() const { return IsActive(); }
    float Duration(bool includeLoops = true) const { return TweenManager::Get().Duration(_handle, includeLoops); }
    float Elapsed() const { return TweenManager::Get().Elapsed(_handle); }

    // co_await tween.Completion() inside a Routine waits until the tween completed or was killed.
    // The awaiter reads this handle, which must outlive the wait (a local or a temporary of the
    // co_await expression does).
    PollAwaiter<Self> Completion() const { return {static_cast<const Self*>(this), &Ended}; }

    detail::Handle handle() const { return _handle; }
    bool operator==(const TweenControl& other) const { return _handle == other._handle; }

protected:
    TweenControl() = default;
    explicit TweenControl(detail::Handle handle) : _handle(handle) {}

    detail::Handle _handle;

private:
    template <class F, class... Args>
    Self& Do(F f, Args&&... args) {
        (TweenManager::Get().*f)(_handle, std::forward<Args>(args)...);
        return static_cast<Self&>(*this);
    }
    static bool Ended(const Self& self) { return !self.IsActive(); }
};

}  // namespace engine::tween
