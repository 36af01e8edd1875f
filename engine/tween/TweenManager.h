// The pools of live tweens and sequences and the tween phase of the frame loop. Everything here is
// addressed by handle {index, generation}, so a handle kept after its tween ended reads as inactive
// and every call on it does nothing. Game code uses Tween, Sequence and the functions of Tweens.h;
// this class is what they stand on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Context.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenId.h"

namespace engine::tween {

enum class LoopType {
    Restart,  // every loop plays from the start value to the end value
    Yoyo,     // every second loop plays backwards
};

inline constexpr int kDefaultTweenCapacity = 250;
inline constexpr int kDefaultSequenceCapacity = 100;

namespace detail {
struct Handle {
    uint32_t index = 0;       // the top bit marks the sequence pool
    uint32_t generation = 0;  // 0 never names a live tween
    explicit operator bool() const { return generation != 0; }
    bool operator==(const Handle&) const = default;
};
struct Slot;
struct Pool;
// A slot playing on its own, as the tween phase walks them: the slot's address (fixed while the pool
// lives) and the generation it had, so a slot freed since reads as gone without a handle lookup.
struct Entry {
    Slot* slot = nullptr;
    uint32_t generation = 0;
};
}  // namespace detail

class TweenManager {
public:
    using Handle = detail::Handle;
    using Callback = std::function<void()>;

    // Made on first use; from then on it runs in FramePhase::Tweens and resets with the process state.
    static TweenManager& Get();
    ~TweenManager();

    // ---- creation ----
    // A tween slot with driver storage of the given size; the caller builds the driver in *storage and
    // hands it over with SetDriver (or gives the slot back with Discard if building failed).
    Handle NewTween(const Object* target, float duration, size_t driverSize, size_t driverAlign, void** storage);
    void SetDriver(Handle tween, Driver* driver);
    void Discard(Handle tween);
    Handle NewSequence();

    // ---- options ----
    void SetEase(Handle h, Ease ease, const EaseParams& params);
    void SetDelay(Handle h, float seconds);
    void SetLoops(Handle h, int loops, LoopType type);
    void SetOnComplete(Handle h, Callback callback);
    void SetOnKill(Handle h, Callback callback);
    void SetOnUpdate(Handle h, Callback callback);
    void SetTarget(Handle h, const Object& target);
    void SetId(Handle h, TweenId id);
    void SetUnscaledTime(Handle h, bool unscaled);

    // ---- control ----
    bool IsActive(Handle h) const;
    void Kill(Handle h, bool complete);
    void Complete(Handle h);
    float Duration(Handle h, bool includeLoops) const;
    float Elapsed(Handle h) const;  // time since it began to play, its delay included

    // ---- sequences ----
    void Insert(Handle sequence, float time, Handle child);
    void Append(Handle sequence, Handle child);
    void Join(Handle sequence, Handle child);
    void AppendInterval(Handle sequence, float seconds);
    void InsertCallback(Handle sequence, float time, Callback callback);
    void AppendCallback(Handle sequence, Callback callback);

    // ---- groups (tweens and sequences that are not inside a sequence) ----
    int KillByTarget(const Object& target, bool complete);
    int KillById(const TweenId& id, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object& target) const;

    // ---- settings ----
    void SetCapacity(int tweens, int sequences);
    int TweenCapacity() const;
    int SequenceCapacity() const;
    int ActiveTweenCount() const;  // tweens alive, those inside sequences included
    int ActiveSequenceCount() const;
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }
    Ease DefaultEase() const { return _defaultEase; }
    std::minstd_rand& Random() { return _random; }

    // The tween phase: moves every playing tween by this frame's scaled or unscaled delta.
    void Update();
    // Drops every tween without calling anything and restores the default settings.
    void Reset();

private:
    friend class engine::Context;  // makes the one manager of each context
    TweenManager();
    using Slot = detail::Slot;

    Slot* Resolve(Handle h) const;
    Slot* ResolveRoot(Handle h, const char* operation) const;
    Handle Acquire(bool sequence);
    void Track(Slot& slot);
    Slot* Live(detail::Entry entry) const;
    void Free(Slot& slot);
    void DrainFrees();
    void Compact();
    void Invoke(Callback& field);
    Slot* Live(Handle h) const;

    void Advance(Slot& slot, double dt);
    void Finish(Slot& slot);
    void CompleteNow(Slot& slot);
    void KillSlot(Slot& slot, bool callbacks);
    int KillMatching(bool (*match)(const Slot&, const void*), const void* context, bool complete);

    void Goto(Slot& slot, double position, bool callbacks);
    void GotoTween(Slot& slot, double position, bool callbacks);
    void GotoNestedSequence(Slot& slot, double position, bool callbacks);
    void GotoRootSequence(Slot& slot, double position, bool callbacks);
    void PlayPasses(Slot& slot, int64_t pass, double timeline, bool callbacks);
    void MoveTimeline(Slot& slot, double to, bool callbacks);
    void Rewind(Slot& slot);
    double EasedTimeline(const Slot& slot, double within) const;
    bool TargetGone(Slot& slot);

    std::unique_ptr<detail::Pool> _tweens;
    std::unique_ptr<detail::Pool> _sequences;
    std::vector<detail::Entry> _active;  // tweens and sequences playing on their own, in creation order
    std::vector<Slot*> _pendingFree;     // killed while callbacks ran; freed when the outermost call ends
    int _depth = 0;                      // manager calls on the stack that may run callbacks
    bool _stale = false;                 // _active holds entries of slots freed or put in a sequence
    Ease _defaultEase = Ease::OutQuad;
    std::minstd_rand _random;

    friend struct DepthScope;
};

}  // namespace engine::tween
