// The free functions of the tween library, over the manager.
#include "engine/tween/Tweens.h"

namespace engine::tween {

// Forwards each call to the one TweenManager that TweenManager::Get() returns, so tweens,
// sequences, capacities and the default ease are shared by all callers. No state is kept here; a
// Sequence is only wrapped around what the manager's NewSequence hands back.
Sequence MakeSequence() { return Sequence(TweenManager::Get().NewSequence()); }

int KillByTarget(const Object& target, bool complete) { return TweenManager::Get().KillByTarget(target, complete); }
int KillById(const TweenId& id, bool complete) { return TweenManager::Get().KillById(id, complete); }
int KillAll(bool complete) { return TweenManager::Get().KillAll(complete); }
bool IsTweening(const Object& target) { return TweenManager::Get().IsTweening(target); }

void SetCapacity(int tweens, int sequences) { TweenManager::Get().SetCapacity(tweens, sequences); }
int TweenCapacity() { return TweenManager::Get().TweenCapacity(); }
int SequenceCapacity() { return TweenManager::Get().SequenceCapacity(); }
int ActiveTweenCount() { return TweenManager::Get().ActiveTweenCount(); }
int ActiveSequenceCount() { return TweenManager::Get().ActiveSequenceCount(); }

void SetDefaultEase(Ease ease) { TweenManager::Get().SetDefaultEase(ease); }
Ease DefaultEase() { return TweenManager::Get().DefaultEase(); }

// Overwrites the default ease and both capacities, so values set before this call are lost; custom
// settings belong after it.
void Init() {
    TweenManager& manager = TweenManager::Get();
    manager.SetDefaultEase(Ease::OutQuad);
    manager.SetCapacity(kDefaultTweenCapacity, kDefaultSequenceCapacity);
}

}  // namespace engine::tween
