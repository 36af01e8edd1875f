// Pools, options and killing. The tween phase and playback (where a tween stands at a time, how a
// sequence's timeline is crossed) live in TweenPlayback.cpp, sequence building in TweenSequences.cpp.
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <new>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSlot.h"

namespace engine::tween {

using detail::Handle;
using detail::kSequenceBit;
using detail::Pool;
using detail::Slot;

namespace {
// Keeps tweens and sequences in two pools of reusable slots and names them by handles made of an
// index and a generation. Options and control calls first resolve the handle, so a call on a
// finished tween falls through without effect. Killing happens in two stages: KillSlot marks the
// slot and queues it, and Free later destroys its contents and raises the generation, which
// invalidates old handles. Between the two stages references to the slot stay usable, which
// callbacks running on it rely on. The _active list holds entries with their own generation, so
// dead ones can stay there until Compact removes them.
constexpr uint32_t kRandomSeed = 0x5eed7;
}

TweenManager& TweenManager::Get() { return ContextState<TweenManager>(); }

TweenManager::TweenManager() : _tweens(std::make_unique<Pool>()), _sequences(std::make_unique<Pool>()) {
    _tweens->what = "Tween";
    _sequences->what = "Sequence";
    _sequences->sequences = true;
    // A fixed seed makes the numbers drawn from _random repeat from run to run.
    _random.seed(kRandomSeed);
    World::Get().SetPhaseHandler(FramePhase::Tweens, [this] { Update(); });
    // Comes last because it sizes the pools and reserves the lists from their slot counts.
    SetCapacity(kDefaultTweenCapacity, kDefaultSequenceCapacity);
}

TweenManager::~TweenManager() = default;

// ---- slots ----

Slot* TweenManager::Resolve(Handle h) const {
    // Free skips generation 0 when it wraps, so a handle carrying it can never match a slot.
    if (h.generation == 0) return nullptr;
    // One bit of the index tells which pool the handle belongs to; it is masked off before
    // indexing.
    const Pool& pool = (h.index & kSequenceBit) ? *_sequences : *_tweens;
    const uint32_t index = h.index & ~kSequenceBit;
    if (index >= pool.slots.size()) return nullptr;
    Slot* slot = pool.slots[index];
    // A killed slot still resolves here until Free raises its generation. Use Live where killed
    // tweens must count as gone.
    return slot->inUse && slot->generation == h.generation ? slot : nullptr;
}

// KillSlot sets killed before it runs onKill, so inside that callback the tween's own handle is
// already inactive.
Slot* TweenManager::Live(Handle h) const {
    Slot* slot = Resolve(h);
    return slot && !slot->killed ? slot : nullptr;
}

// For operations that only the outermost tween or sequence may take. A dead handle gives null
// silently; a nested one gives null with a warning that names the operation.
Slot* TweenManager::ResolveRoot(Handle h, const char* operation) const {
    Slot* slot = Live(h);
    if (slot && slot->nested) {
        Log::Warning("{} does nothing on a tween inside a sequence; use it on the sequence.", operation);
        return nullptr;
    }
    return slot;
}

Handle TweenManager::Acquire(bool sequence) {
    Pool& pool = sequence ? *_sequences : *_tweens;
    if (pool.live >= pool.capacity) {
        // The live + 1 term matters when doubling is not enough: capacity 0 grows to 1, and
        // capacity 4 with 10 live grows to 11.
        const int grown = std::max(pool.capacity * 2, pool.live + 1);
        if (!pool.warned) {
            pool.warned = true;
            Log::Warning("{} capacity of {} exceeded; growing to {}. Set a larger one with tween::SetCapacity.",
                         pool.what, pool.capacity, grown);
        }
        pool.capacity = grown;
    }
    if (pool.freeList.empty()) {
        // live counts killed slots until they are freed, so at least live + 1 slots are needed to
        // gain a new one.
        pool.EnsureSlots(static_cast<size_t>(std::max(pool.capacity, pool.live + 1)));
        const size_t total = _tweens->slots.size() + _sequences->slots.size();
        // Twice the slot count, because a reused slot can have a dead entry in _active beside its
        // new one. _pendingFree needs one place per slot, as KillSlot queues a slot only once.
        _active.reserve(2 * total);
        _pendingFree.reserve(total);
    }
    const uint32_t index = pool.freeList.back();
    pool.freeList.pop_back();
    ++pool.live;
    Slot& slot = *pool.slots[index];
    slot.inUse = true;
    slot.isSequence = sequence;
    slot.createdFrame = Time::frameCount();
    return slot.handle();
}

void TweenManager::Track(Slot& slot) {
    // Dropping dead entries makes room without an allocation. It is done only at depth 0, because
    // it shifts entries and would upset a walk by index such as the one in KillMatching.
    if (_active.size() == _active.capacity() && _depth == 0) Compact();
    _active.push_back({&slot, slot.generation});
}

// No inUse test is needed: Free raises the generation, so an entry from an earlier use no longer
// matches.
Slot* TweenManager::Live(detail::Entry entry) const {
    Slot* slot = entry.slot;
    return slot->generation == entry.generation && !slot->killed ? slot : nullptr;
}

void TweenManager::Free(Slot& slot) {
    if (slot.driver) {
        // The driver was built in storage the slot provides, so only its destructor runs here.
        // This must come before the heap block under it is released.
        slot.driver->~Driver();
        slot.driver = nullptr;
    }
    if (slot.heapStorage) {
        ::operator delete(slot.heapStorage, std::align_val_t(slot.heapAlign));
        slot.heapStorage = nullptr;
    }
    slot.items.clear();  // keeps its capacity for the next sequence
    slot.onComplete = nullptr;
    slot.onKill = nullptr;
    slot.onUpdate = nullptr;
    slot.id = {};
    slot.target = {};
    // For a killed slot the flag is cleared only after the captured state is gone, so destructors
    // that use the tween's handle still find it dead.
    slot.killed = slot.busy = slot.completePending = slot.started = slot.finished = false;
    slot.nested = slot.unscaled = false;
    slot.duration = slot.delay = 0;
    slot.loops = 1;
    slot.loopType = LoopType::Restart;
    slot.SetEase(Ease::Linear);
    slot.easeParams = {};
    slot.position = 0;
    slot.pass = -1;
    slot.playhead = detail::kBeforeStart;
    slot.lastStart = 0;
    slot.inUse = false;
    // From here on, handles and _active entries of the previous use no longer match.
    if (++slot.generation == 0) slot.generation = 1;
    _stale = true;
    Pool& pool = slot.isSequence ? *_sequences : *_tweens;
    // The free list holds plain pool indices, without the sequence bit.
    pool.freeList.push_back(slot.index & ~kSequenceBit);
    --pool.live;
}

// The size is read again on every step, so slots queued by those destructors are freed in the same
// run. Draining while a callback still runs on a queued slot would destroy state in use.
void TweenManager::DrainFrees() {
    // Index walk: freeing runs destructors of captured state, which may kill more.
    for (size_t i = 0; i < _pendingFree.size(); ++i) Free(*_pendingFree[i]);
    _pendingFree.clear();
}

// Nested entries go too, since their sequence reaches them through its items. The order of the
// remaining entries is kept.
void TweenManager::Compact() {
    std::erase_if(_active, [this](detail::Entry entry) {
        const Slot* slot = Live(entry);
        return !slot || slot->nested;
    });
    _stale = false;
}

void TweenManager::Invoke(Callback& field) {
    // The callback is moved out while it runs, so one that replaces or clears its own slot's
    // callbacks never destroys the function being executed. Moving a std::function allocates nothing.
    DepthScope scope(*this);
    Callback running = std::move(field);
    // A moved-from std::function has an unspecified value; clearing it makes the emptiness test at
    // the end reliable.
    field = nullptr;
    // A throwing callback is logged and goes no further, so the walk or kill that called it
    // carries on with its remaining work.
    try {
        running();
    } catch (const std::exception& e) {
        Log::Exception("Tween callback failed: {}", e.what());
    } catch (...) {
        Log::Exception("Tween callback failed");
    }
    // Put back so that a repeated callback such as onUpdate can run again, unless the callback
    // installed a successor.
    if (!field) field = std::move(running);
}

// ---- creation ----

Handle TweenManager::NewTween(const Object* target, float duration, size_t driverSize, size_t driverAlign,
                              void** storage) {
    // Written as a negated comparison so that NaN is caught along with negative values.
    if (!(duration >= 0) || !std::isfinite(duration)) {
        Log::Error("A tween's duration must be a finite number of seconds, not {}; it ends at once.", duration);
        duration = 0;
    }
    const Handle h = Acquire(false);
    Slot& slot = *Resolve(h);
    slot.duration = duration;
    slot.SetEase(_defaultEase);
    // Only the object's id is kept, never a pointer. A destroyed target leaves the tween without
    // one.
    if (target && target->IsAlive()) slot.target = target->objectId();
    // Small drivers live inside the slot and cost no allocation. Larger ones get a heap block
    // whose alignment is remembered, because the aligned delete in Free must be given the same
    // value.
    if (driverSize <= detail::kInlineDriverSize && driverAlign <= alignof(std::max_align_t)) {
        *storage = slot.storage;
    } else {
        slot.heapStorage = ::operator new(driverSize, std::align_val_t(driverAlign));
        slot.heapAlign = driverAlign;
        *storage = slot.heapStorage;
    }
    Track(slot);
    return h;
}

// The driver must sit in the storage NewTween handed out: Free calls its destructor but never
// deletes the pointer itself.
void TweenManager::SetDriver(Handle tween, Driver* driver) {
    if (Slot* slot = Resolve(tween)) slot->driver = driver;
}

// Frees the slot at once, without the queue and without onKill. It also works before SetDriver, as
// Free skips a null driver.
void TweenManager::Discard(Handle tween) {
    if (Slot* slot = Resolve(tween)) {
        slot->killed = true;
        Free(*slot);
    }
}

Handle TweenManager::NewSequence() {
    const Handle h = Acquire(true);
    Slot& slot = *Resolve(h);
    // Under the default ease the timeline itself would speed up and slow down, on top of the
    // curves of its steps.
    slot.SetEase(Ease::Linear);
    Track(slot);
    return h;
}

// ---- options ----

void TweenManager::SetEase(Handle h, Ease ease, const EaseParams& params) {
    if (Slot* slot = Live(h)) {
        slot->SetEase(ease);
        slot->easeParams = params;
    }
}

// An invalid value does not leave the earlier delay in place; it is logged and replaced by 0.
void TweenManager::SetDelay(Handle h, float seconds) {
    Slot* slot = Live(h);
    if (!slot) return;
    if (slot->nested) {
        Log::Warning("The delay of a tween inside a sequence cannot change; set it before adding the tween.");
        return;
    }
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        Log::Error("A tween's delay must be a finite number of seconds, not {}; it has none.", seconds);
        seconds = 0;
    }
    slot->delay = seconds;
}

void TweenManager::SetLoops(Handle h, int loops, LoopType type) {
    Slot* slot = Live(h);
    if (!slot) return;
    if (slot->nested) {
        Log::Warning("The loops of a tween inside a sequence cannot change; set them before adding the tween.");
        return;
    }
    if (loops < -1) {
        Log::Error("Loops must be -1 (endless) or a count, not {}; it plays once.", loops);
        loops = 1;
    }
    // After this loops is either -1 or at least 1: 0 becomes 1, and so does -3 after the error
    // above.
    slot->loops = loops == 0 ? 1 : loops;
    slot->loopType = type;
}

// Setting a callback replaces the earlier one; they do not add up. Unlike delay and loops,
// callbacks may also be set on a nested tween.
void TweenManager::SetOnComplete(Handle h, Callback callback) {
    if (Slot* slot = Live(h)) slot->onComplete = std::move(callback);
}
void TweenManager::SetOnKill(Handle h, Callback callback) {
    if (Slot* slot = Live(h)) slot->onKill = std::move(callback);
}
void TweenManager::SetOnUpdate(Handle h, Callback callback) {
    if (Slot* slot = Live(h)) slot->onUpdate = std::move(callback);
}
void TweenManager::SetTarget(Handle h, const Object& target) {
    if (Slot* slot = Live(h)) slot->target = target.objectId();
}
void TweenManager::SetId(Handle h, TweenId id) {
    if (Slot* slot = Live(h)) slot->id = std::move(id);
}
void TweenManager::SetUnscaledTime(Handle h, bool unscaled) {
    if (Slot* slot = Live(h)) slot->unscaled = unscaled;
}

// ---- control ----

bool TweenManager::IsActive(Handle h) const { return Live(h) != nullptr; }

void TweenManager::Kill(Handle h, bool complete) {
    // Resolved here as well as in Complete, so the warning for a nested tween names the call that
    // was made and appears once.
    Slot* slot = ResolveRoot(h, complete ? "Kill(complete)" : "Kill");
    if (!slot) return;
    if (complete) {
        Complete(h);
        return;
    }
    KillSlot(*slot, true);
}

void TweenManager::Complete(Handle h) {
    Slot* slot = ResolveRoot(h, "Complete");
    if (!slot) return;
    if (slot->busy) {
        slot->completePending = true;  // finished once the running step returns
        return;
    }
    CompleteNow(*slot);
}

float TweenManager::Duration(Handle h, bool includeLoops) const {
    const Slot* slot = Live(h);
    if (!slot) return 0;
    if (!includeLoops) return slot->duration;
    // Three loops of 0.5 seconds give 1.5. An endless tween of zero length gives 0 rather than
    // infinity, and the max below keeps its -1 from turning up as a factor.
    if (slot->EffectiveLoops() < 0 && slot->duration > 0) return std::numeric_limits<float>::infinity();
    return slot->duration * static_cast<float>(std::max(slot->EffectiveLoops(), 1));
}

float TweenManager::Elapsed(Handle h) const {
    const Slot* slot = Live(h);
    return slot ? static_cast<float>(slot->position) : 0;
}

void TweenManager::KillSlot(Slot& slot, bool callbacks) {
    if (slot.killed) return;
    // Set before any callback runs, so a kill of the same tween from inside its own onKill returns
    // at the top.
    slot.killed = true;
    DepthScope scope(*this);
    // Children die before their sequence: with two tweens inside, their onKill callbacks run first
    // and the sequence's last.
    if (slot.isSequence)
        for (size_t i = 0; i < slot.items.size(); ++i)
            if (Slot* child = Resolve(slot.items[i].child)) KillSlot(*child, callbacks);
    if (callbacks && slot.onKill) Invoke(slot.onKill);
    // Queued after onKill has returned, since the callback still lives in this slot.
    _pendingFree.push_back(&slot);
}

// onComplete runs while the tween is still live. If it kills the tween itself, KillSlot returns at
// once and onKill is not run a second time.
void TweenManager::Finish(Slot& slot) {
    DepthScope scope(*this);
    if (slot.onComplete) Invoke(slot.onComplete);
    KillSlot(slot, true);
}

// ---- groups ----

int TweenManager::KillMatching(bool (*match)(const Slot&, const void*), const void* context, bool complete) {
    // The walk goes by index because callbacks may add to _active and move its storage. The scope
    // also stops Track from compacting the list meanwhile.
    DepthScope scope(*this);
    int count = 0;
    // Tweens made by callbacks during the walk are not looked at.
    const size_t n = _active.size();
    for (size_t i = 0; i < n; ++i) {
        Slot* slot = Live(_active[i]);
        // Nested tweens are passed over and not counted, even when they match; they end with their
        // sequence.
        if (!slot || slot->nested || !match(*slot, context)) continue;
        ++count;
        if (!complete)
            KillSlot(*slot, true);
        else if (slot->busy)
            slot->completePending = true;
        else
            CompleteNow(*slot);
    }
    return count;
}

int TweenManager::KillByTarget(const Object& target, bool complete) {
    if (!target.IsAlive()) return 0;
    const ObjectId id = target.objectId();
    return KillMatching([](const Slot& s, const void* c) { return s.target == *static_cast<const ObjectId*>(c); }, &id,
                        complete);
}

int TweenManager::KillById(const TweenId& id, bool complete) {
    // Slots without an id hold the same empty value, so comparing would match every unnamed tween.
    if (id.IsNone()) return 0;
    return KillMatching([](const Slot& s, const void* c) { return s.id == *static_cast<const TweenId*>(c); }, &id,
                        complete);
}

int TweenManager::KillAll(bool complete) {
    return KillMatching([](const Slot&, const void*) { return true; }, nullptr, complete);
}

// Looks at root tweens and sequences only. An object animated just by a step inside a sequence
// counts only if the sequence itself has it as target.
bool TweenManager::IsTweening(const Object& target) const {
    if (!target.IsAlive()) return false;
    for (detail::Entry entry : _active)
        if (const Slot* slot = Live(entry); slot && !slot->nested && slot->target == target.objectId()) return true;
    return false;
}

// ---- settings ----

void TweenManager::SetCapacity(int tweens, int sequences) {
    // Checked before anything changes, so a throw leaves both capacities as they were.
    if (tweens < 0 || sequences < 0)
        throw std::invalid_argument(
            fmt::format("Tween capacities cannot be negative (tweens {}, sequences {})", tweens, sequences));
    _tweens->capacity = tweens;
    _sequences->capacity = sequences;
    _tweens->EnsureSlots(static_cast<size_t>(tweens));
    _sequences->EnsureSlots(static_cast<size_t>(sequences));
    const size_t total = _tweens->slots.size() + _sequences->slots.size();
    _active.reserve(2 * total);
    _pendingFree.reserve(total);
}

int TweenManager::TweenCapacity() const { return _tweens->capacity; }
int TweenManager::SequenceCapacity() const { return _sequences->capacity; }
// Includes killed tweens that are still waiting to be freed.
int TweenManager::ActiveTweenCount() const { return _tweens->live; }
int TweenManager::ActiveSequenceCount() const { return _sequences->live; }

// Drops everything without running onComplete or onKill; only destructors of captured state run.
void TweenManager::Reset() {
    _depth = 0;
    for (Pool* pool : {_tweens.get(), _sequences.get()}) {
        for (Slot* slot : pool->slots)
            if (slot->inUse) Free(*slot);
        // Hand slots out from the lowest index again, as in a fresh process.
        pool->freeList.clear();
        // Acquire takes from the back, so pushing 2, 1, 0 makes slot 0 the first one out.
        for (size_t i = pool->slots.size(); i-- > 0;) pool->freeList.push_back(static_cast<uint32_t>(i));
        pool->warned = false;
    }
    _active.clear();
    _stale = false;
    // Queued slots are still inUse, so the loop above has freed them already; left in the queue
    // they would be freed again.
    _pendingFree.clear();
    _defaultEase = Ease::OutQuad;
    _random.seed(kRandomSeed);
    SetCapacity(kDefaultTweenCapacity, kDefaultSequenceCapacity);
}

}  // namespace engine::tween
