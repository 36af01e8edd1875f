// The tween library's front door: tweens of any value through a getter and a setter, sequences,
// killing by target or id, capacities and the default ease. Shortcuts for transforms are in
// TransformTweens.h, for UI elements and materials in UiTweens.h.
//
//   float volume = 0;
//   tween::To([&] { return volume; }, [&](float v) { volume = v; }, 1.0f, 0.5f)
//       .SetEase(tween::Ease::InOutSine).SetTarget(*this);   // dies with this component
//
// Tweens advance in the frame loop's tween phase (after OnUpdate and the routines), beginning with
// the frame after the one they were made in.
#pragma once

#include <concepts>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

namespace detail {
// Makes a tween whose driver D is built from args in the slot's own storage.
template <class D, class... Args>
Tween MakeTween(const Object* target, float duration, Args&&... args) {
    TweenManager& manager = TweenManager::Get();
    void* storage = nullptr;
    const Handle h = manager.NewTween(target, duration, sizeof(D), alignof(D), &storage);
    try {
        manager.SetDriver(h, new (storage) D(std::forward<Args>(args)...));
    } catch (...) {
        manager.Discard(h);
        throw;
    }
    return Tween(h);
}
}  // namespace detail

// From getter() to end over duration seconds. T is float, double, glm::vec2/3/4 (engine::Color),
// or glm::quat (turns the shortest way). The getter is read when the tween begins.
template <TweenValue T, class Getter, class Setter>
requires std::invocable<Setter&, T> && std::convertible_to<std::invoke_result_t<Getter&>, T> Tween To(Getter getter,
                                                                                                      Setter setter,
                                                                                                      T end,
                                                                                                      float duration) {
    return detail::MakeTween<ValueDriver<T, Getter, Setter>>(nullptr, duration, std::move(getter), std::move(setter),
                                                             end);
}

// A value of an engine object: get(const Target&) reads it, set(Target&, value) writes it. The
// object is the tween's target: a destroyed one is never touched and kills the tween.
template <class Target, TweenValue T, class Get, class Set>
requires std::derived_from<Target, Object> && std::invocable<Set&, Target&, T> &&
    std::convertible_to<std::invoke_result_t<Get&, const Target&>, T>
        Tween ToTarget(Target& target, T end, float duration, Get get, Set set) {
    return detail::MakeTween<TargetDriver<Target, T, Get, Set>>(&target, duration, target, end, std::move(get),
                                                                std::move(set));
}

// An empty sequence; add its steps in the frame it was made.
Sequence MakeSequence();

// Kill every tween and sequence (not those inside a sequence) whose target or id matches;
// complete = true first plays each to its end (OnComplete runs). Returns how many matched.
int KillByTarget(const Object& target, bool complete = false);
int KillById(const TweenId& id, bool complete = false);
int KillAll(bool complete = false);
// A tween or sequence with this target is playing.
bool IsTweening(const Object& target);

// Live tweens and sequences the pools hold without growing (250 and 100 by default). Going past
// one grows its pool and logs a warning, once. Negative counts throw std::invalid_argument.
void SetCapacity(int tweens, int sequences);
int TweenCapacity();
int SequenceCapacity();
int ActiveTweenCount();
int ActiveSequenceCount();

// The ease of tweens made from now on that are given none (out-quad unless set).
void SetDefaultEase(Ease ease);
Ease DefaultEase();

// Makes the library ready with its default options: default ease and capacities. Everything
// works without it; the application calls it once at start-up.
void Init();

}  // namespace engine::tween
