// Building a sequence's timeline. Steps go in before the sequence first plays; each one's place
// and length are fixed when it goes in.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSlot.h"

namespace engine::tween {

using detail::Handle;
using detail::SequenceItem;
using detail::Slot;

namespace {

// A sequence that may still take steps, or null after logging why not.
Slot* Open(Slot* sequence, const char* operation) {
    if (!sequence || !sequence->isSequence) {
        Log::Error("{}: the sequence has ended or was never made.", operation);
        return nullptr;
    }
    if (sequence->nested) {
        Log::Error("{}: a sequence inside another sequence cannot take more steps.", operation);
        return nullptr;
    }
    if (sequence->started) {
        Log::Error("{}: steps can be added to a sequence only before it starts playing.", operation);
        return nullptr;
    }
    return sequence;
}

// NaN fails the first comparison and infinity the second, so both are logged and become 0 like a
// negative time; the step is still placed, at the start of the timeline.
double CheckedTime(float time, const char* operation) {
    if (time >= 0 && std::isfinite(time)) return time;
    Log::Error("{}: a time in a sequence must be a finite number of seconds from its start, not {}; 0 is used.",
               operation, time);
    return 0;
}

// Keeps items sorted by start, which MoveTimeline relies on when it stops at the first item past
// its goal. upper_bound goes behind equal starts, so ties stay in the order they were added.
void Place(Slot& sequence, SequenceItem item) {
    auto at = std::upper_bound(sequence.items.begin(), sequence.items.end(), item.start,
                               [](double start, const SequenceItem& other) { return start < other.start; });
    // The length never shrinks: a step from 1 to 2 in a timeline of 3 leaves it at 3.
    sequence.duration = std::max(sequence.duration, static_cast<float>(item.end));
    sequence.items.insert(at, std::move(item));
}

}  // namespace

// Every refusal comes before the first change, so a rejected child goes on playing on its own.
void TweenManager::Insert(Handle sequenceHandle, float time, Handle childHandle) {
    Slot* sequence = Open(Live(sequenceHandle), "Sequence::Insert");
    if (!sequence) return;
    Slot* child = Live(childHandle);
    if (!child) {
        Log::Error("Sequence::Insert: the tween has ended or was never made.");
        return;
    }
    // Only the direct case needs a test: a longer cycle would mean adding to a nested sequence,
    // which Open refuses.
    if (child == sequence) {
        Log::Error("Sequence::Insert: a sequence cannot contain itself.");
        return;
    }
    if (child->nested) {
        Log::Error("Sequence::Insert: the tween is in a sequence already.");
        return;
    }
    // A tween still waiting in its delay is not started, but its position has already moved.
    if (child->started || child->position > 0) {
        Log::Error("Sequence::Insert: a tween that has begun to play cannot go into a sequence.");
        return;
    }
    if (child->isSequence && child->loops != 1)
        Log::Warning("Sequence::Insert: a sequence inside another plays once; its loops are ignored.");
    const double start = CheckedTime(time, "Sequence::Insert");
    child->nested = true;  // from now on the sequence plays it; the tween phase skips it
    _stale = true;
    // With delay 0.5, duration 1 and 3 loops the span is 3.5, so a child put at 2 ends at 5.5. An
    // endless tween counts as one loop.
    Place(*sequence, {start, start + child->Span(), childHandle, {}});
    sequence->lastStart = start;
}

void TweenManager::Append(Handle sequence, Handle child) {
    if (Slot* s = Live(sequence))
        Insert(sequence, s->duration, child);
    else
        Open(nullptr, "Sequence::Append");
}

// Starts beside the child inserted last; intervals and callbacks added since do not move that
// point.
void TweenManager::Join(Handle sequence, Handle child) {
    if (Slot* s = Live(sequence))
        Insert(sequence, static_cast<float>(s->lastStart), child);
    else
        Open(nullptr, "Sequence::Join");
}

void TweenManager::AppendInterval(Handle sequenceHandle, float seconds) {
    Slot* sequence = Open(Live(sequenceHandle), "Sequence::AppendInterval");
    if (!sequence) return;
    // No item is stored; the gap exists only as length, so after 0.5 on a timeline of 2 the next
    // Append starts at 2.5.
    sequence->duration += static_cast<float>(CheckedTime(seconds, "Sequence::AppendInterval"));
}

void TweenManager::InsertCallback(Handle sequenceHandle, float time, Callback callback) {
    Slot* sequence = Open(Live(sequenceHandle), "Sequence::InsertCallback");
    if (!sequence) return;
    const double at = CheckedTime(time, "Sequence::InsertCallback");
    // The empty handle is what marks the item as a callback during playback.
    Place(*sequence, {at, at, {}, std::move(callback)});
}

void TweenManager::AppendCallback(Handle sequence, Callback callback) {
    if (Slot* s = Live(sequence))
        InsertCallback(sequence, s->duration, std::move(callback));
    else
        Open(nullptr, "Sequence::AppendCallback");
}

}  // namespace engine::tween
