// Inside the tween pools (included only by the tween module's sources): one slot per tween or
// sequence, kept at a fixed address for the life of the pool so callbacks that start new tweens
// never move the slot being played.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tween/TweenManager.h"

namespace engine::tween::detail {

inline constexpr uint32_t kSequenceBit = 0x8000'0000u;
inline constexpr size_t kInlineDriverSize = 128;
// A playhead before the first instant of a pass, so steps placed at 0 are crossed when it starts.
inline constexpr double kBeforeStart = -1.0;

struct SequenceItem {
    double start = 0;
    double end = 0;
    Handle child;  // none for a callback
    std::function<void()> callback;
};

// The fields the tween phase reads every frame come first, then the driver's storage, then the rest.
struct Slot {
    uint32_t generation = 1;
    uint32_t index = 0;
    bool inUse = false;
    bool isSequence = false;

    bool killed = false;
    bool busy = false;             // being played or completed right now
    bool completePending = false;  // Complete asked for while busy
    bool started = false;          // start values read (a sequence: its first step reached)
    bool finished = false;         // a root's last loop has ended
    bool nested = false;
    bool unscaled = false;
    LoopType loopType = LoopType::Restart;
    int loops = 1;       // -1: endless
    float duration = 0;  // one loop; a sequence: the length of its timeline
    float delay = 0;
    int64_t createdFrame = 0;
    double position = 0;  // a root: time played since it began, its delay included
    // The loop played last (a tween's step starts from it; a sequence plays every loop it crosses).
    int64_t pass = -1;
    Ease ease = Ease::Linear;
    EaseCurve curve = CurveOf(Ease::Linear);  // the curve of ease
    EaseParams easeParams;
    ObjectId target;
    Driver* driver = nullptr;
    std::function<void()> onUpdate;
    alignas(std::max_align_t) std::byte storage[kInlineDriverSize];

    // Sequence playback and steps (sorted by start; ties keep the order they were added in).
    double playhead = kBeforeStart;
    std::vector<SequenceItem> items;
    double lastStart = 0;

    TweenId id;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    void* heapStorage = nullptr;  // drivers too large for the inline storage
    size_t heapAlign = 0;

    Handle handle() const { return {index, generation}; }
    void SetEase(Ease e) {
        ease = e;
        curve = CurveOf(e);
    }
    // Inside a sequence an endless tween plays once, and a nested sequence plays once.
    int EffectiveLoops() const { return nested && (loops < 0 || isSequence) ? 1 : loops; }
    // The time it fills in a sequence: delay and every loop (a nested sequence plays once).
    double Span() const {
        const int count = isSequence ? 1 : (loops < 0 ? 1 : loops);
        return static_cast<double>(delay) + static_cast<double>(duration) * count;
    }
};

// Slots in blocks that never move; a block is added when the pool grows.
struct Pool {
    const char* what = "";
    bool sequences = false;
    int capacity = 0;
    int live = 0;
    bool warned = false;
    std::vector<std::unique_ptr<Slot[]>> blocks;
    std::vector<Slot*> slots;
    std::vector<uint32_t> freeList;  // slot indices, next to hand out at the back

    void EnsureSlots(size_t count) {
        if (slots.size() >= count) return;
        const size_t add = count - slots.size();
        blocks.push_back(std::make_unique<Slot[]>(add));
        Slot* block = blocks.back().get();
        const size_t first = slots.size();
        slots.reserve(count);
        freeList.reserve(count);
        for (size_t i = 0; i < add; ++i) {
            block[i].index = static_cast<uint32_t>(first + i) | (sequences ? kSequenceBit : 0u);
            if (sequences) block[i].items.reserve(16);
            slots.push_back(&block[i]);
        }
        // Lowest indices handed out first.
        for (size_t i = add; i-- > 0;) freeList.push_back(static_cast<uint32_t>(first + i));
    }
};

}  // namespace engine::tween::detail

namespace engine::tween {

// While any manager call that may run callbacks is on the stack, killed slots are only marked; they
// are freed when the outermost call returns, so no callback ever runs from a freed slot.
struct DepthScope {
    explicit DepthScope(TweenManager& manager) : m(manager) { ++m._depth; }
    ~DepthScope() {
        if (--m._depth == 0) m.DrainFrees();
    }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;
    TweenManager& m;
};

}  // namespace engine::tween
