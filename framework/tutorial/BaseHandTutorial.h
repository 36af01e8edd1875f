// Base of every hand tutorial: a window taken from the object pool that fades in, loops its hand
// animation until the player's first touch, fades out and goes back to the pool.
//
//   auto* slide = Orvo::GetSystem<TutorialSystem>()->ForceGet<SlideHandTutorial>();
//   orvo::Show(slide);   // listens for the first pointer-down from now on
//
// Every tween of a tutorial carries its hand's rectangle (handRectTransform) as its id, so killing
// by that id stops the whole animation.
#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/routine/Routine.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/tutorial/IHandTutorial.h"
#include "framework/windows/BaseWindow.h"

namespace orvo {

class LevelLoadedEvent;
class LevelUnloadedEvent;
class PointerDownEvent;

class BaseHandTutorial : public BaseWindow, public IHandTutorial, public engine::IPoolable {
public:
    // The canvas group's fade at the start and the end of a show.
    static constexpr float CANVAS_FADE_SECONDS = 0.15f;

    // Template data.
    engine::Ref<engine::ui::Image> handImage;                  // its alpha is faded
    engine::Ref<engine::ui::RectTransform> handRectTransform;  // scaled and moved; the tweens' id
    engine::Ref<engine::ui::RectTransform> textRectTransform;  // a caption, not animated
    engine::Ref<engine::ui::Text> text;
    float duration = 1;             // seconds of one animation step
    float delayBetweenLoops = 0.5;  // seconds between two passes
    engine::tween::Ease ease = engine::tween::Ease::InOutSine;

    float Duration() const { return duration; }
    float DelayBetweenLoops() const { return delayBetweenLoops; }
    engine::tween::Ease AnimationEase() const { return ease; }

    // Object pool notifications.
    void OnSpawn() override;
    void OnDespawn() override;

    // Puts the tutorial back to how a fresh copy looks: invisible, each kind's parts at rest.
    virtual void SetDefaults();
    // Starts the next pass, after delayBetweenLoops when delay is true, at once otherwise.
    void PlayAnimation(bool isFirst, bool delay);

    void Initialize() override;
    void OnDestroy() override;

    void OnLevelLoaded(const LevelLoadedEvent& levelLoadedEvent);
    void OnLevelUnloaded(const LevelUnloadedEvent& levelUnloadedEvent);
    void OnPointerDownEvent(const PointerDownEvent& obj);

protected:
    // Each kind animates itself; isFirst is false for every pass after the first.
    virtual void PlayTutorialAnimation(bool isFirst) = 0;

    void OnPreAppear() override;
    void OnAppearingComplete() override;
    void OnDisappearingComplete() override;

    // The id every tween of this tutorial carries.
    engine::tween::TweenId AnimationId() const;
    void KillAnimation() const;
    // A point of the main camera's world in the world of the canvas this tutorial is drawn on:
    // the screen itself for an overlay canvas, the UI camera's world for a camera-drawn one.
    glm::vec3 ToInterfacePoint(glm::vec3 worldPoint) const;
    // The picture's alpha; its colour is kept.
    static void SetAlpha(engine::ui::Image& image, float alpha);
    // The interface point with the z the transform stands at now, so moving it keeps its depth.
    static glm::vec3 OnPlane(const engine::Transform& transform, glm::vec3 interfacePoint);

private:
    engine::Routine AnimationRoutine(bool isFirst, bool delay);
    void ReturnToPool();

    engine::RoutineHandle _animationRoutine;
};

}  // namespace orvo
