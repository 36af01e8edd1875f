// The hand tutorial's show, touch and hide cycle and its return to the pool.
#include "framework/tutorial/BaseHandTutorial.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/CameraSystem.h"
#include "framework/core/EventManager.h"
#include "framework/core/Orvo.h"
#include "framework/input/PointerDownEvent.h"
#include "framework/levels/LevelLoadedEvent.h"
#include "framework/levels/LevelUnloadedEvent.h"
#include "framework/tutorial/TutorialAppearingCompletedEvent.h"

namespace orvo {

void BaseHandTutorial::Initialize() {
    BaseWindow::Initialize();
    SetDefaults();
    EventManager::RegisterHandler<&BaseHandTutorial::OnLevelLoaded>(this);
    EventManager::RegisterHandler<&BaseHandTutorial::OnLevelUnloaded>(this);
}

void BaseHandTutorial::OnDestroy() {
    BaseWindow::OnDestroy();
    EventManager::UnregisterHandler<&BaseHandTutorial::OnLevelLoaded>(this);
    EventManager::UnregisterHandler<&BaseHandTutorial::OnLevelUnloaded>(this);
    EventManager::UnregisterHandler<&BaseHandTutorial::OnPointerDownEvent>(this);
}

void BaseHandTutorial::OnLevelLoaded(const LevelLoadedEvent& /*levelLoadedEvent*/) {
    EventManager::RegisterHandler<&BaseHandTutorial::OnPointerDownEvent>(this);
}

void BaseHandTutorial::OnLevelUnloaded(const LevelUnloadedEvent& /*levelUnloadedEvent*/) {
    EventManager::UnregisterHandler<&BaseHandTutorial::OnPointerDownEvent>(this);
}

void BaseHandTutorial::OnPreAppear() {
    // From the start of the show routine; touches before it is visible are let through untouched.
    EventManager::RegisterHandler<&BaseHandTutorial::OnPointerDownEvent>(this);
}

void BaseHandTutorial::OnPointerDownEvent(const PointerDownEvent& /*obj*/) {
    // A tutorial already on its way out is left to finish: stopping its hide routine now would
    // leave it marked as hiding for good.
    if (!IsVisible() || IsDisappearing()) return;
    StopRoutine(_animationRoutine);
    KillAnimation();
    Disappear(std::nullopt, std::nullopt, false);
    EventManager::UnregisterHandler<&BaseHandTutorial::OnPointerDownEvent>(this);
}

void BaseHandTutorial::OnAppearingComplete() {
    BaseWindow::OnAppearingComplete();
    TutorialAppearingCompletedEvent::Create().Send();
    engine::ui::CanvasGroup* group = CanvasGroup();
    if (!group) {
        PlayAnimation(true, false);
        return;
    }
    engine::tween::Fade(*group, 1.0f, CANVAS_FADE_SECONDS).SetId(AnimationId()).OnComplete([this] {
        PlayAnimation(true, false);
    });
}

void BaseHandTutorial::OnDisappearingComplete() {
    KillAnimation();
    engine::ui::CanvasGroup* group = CanvasGroup();
    if (!group) {
        ReturnToPool();
        return;
    }
    engine::tween::Fade(*group, 0.0f, CANVAS_FADE_SECONDS).SetId(AnimationId()).OnComplete([this] { ReturnToPool(); });
}

void BaseHandTutorial::ReturnToPool() {
    SetDefaults();
    // A tutorial that was placed in a scene rather than taken from the pool is only put away.
    if (engine::ObjectPool::IsSpawned(&sceneObject()))
        engine::ObjectPool::Despawn(&sceneObject());
    else
        sceneObject().SetActive(false);
}

void BaseHandTutorial::OnSpawn() {
    KillAnimation();
    SetDefaults();
}

void BaseHandTutorial::OnDespawn() {
    KillAnimation();
    SetDefaults();
}

void BaseHandTutorial::SetDefaults() {
    if (engine::ui::CanvasGroup* group = CanvasGroup()) group->SetAlpha(0);
    // The hand fades in at the start of a pass: a copy back from the pool after a touch cut a pass
    // short would otherwise start its next show with the hand half there.
    if (engine::ui::Image* hand = handImage.Get()) SetAlpha(*hand, 0);
}

void BaseHandTutorial::SetAlpha(engine::ui::Image& image, float alpha) {
    engine::Color colour = image.color();
    colour.a = alpha;
    image.SetColor(colour);
}

void BaseHandTutorial::PlayAnimation(bool isFirst, bool delay) {
    StopRoutine(_animationRoutine);
    _animationRoutine = StartRoutine(AnimationRoutine(isFirst, delay));
}

engine::Routine BaseHandTutorial::AnimationRoutine(bool isFirst, bool delay) {
    if (delay) co_await engine::Seconds{delayBetweenLoops};
    PlayTutorialAnimation(isFirst);
}

engine::tween::TweenId BaseHandTutorial::AnimationId() const { return {handRectTransform.Get()}; }

void BaseHandTutorial::KillAnimation() const {
    const engine::tween::TweenId id = AnimationId();
    if (!id.IsNone()) engine::tween::KillById(id);
}

glm::vec3 BaseHandTutorial::ToInterfacePoint(glm::vec3 worldPoint) const {
    const auto* canvas = GetComponentInParent<engine::ui::Canvas>();
    const engine::ui::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    CameraSystem* cameras = Orvo::GetSystem<CameraSystem>();
    if (!cameras) return worldPoint;
    if (root && root->isScreenOverlay()) {
        engine::Camera* main = cameras->MainCamera();
        return main ? main->WorldToScreenPoint(worldPoint) : worldPoint;
    }
    return cameras->FromMainWorldPointToUIWorldPoint(worldPoint);
}

glm::vec3 BaseHandTutorial::OnPlane(const engine::Transform& transform, glm::vec3 interfacePoint) {
    return {interfacePoint.x, interfacePoint.y, transform.position().z};
}

}  // namespace orvo
