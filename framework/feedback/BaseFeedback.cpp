// The bubble's placing, its show sequence and its return to the pool.
#include "framework/feedback/BaseFeedback.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/Vector3Extentions.h"

namespace orvo {

namespace tw = engine::tween;

void BaseFeedback::Initialize() {
    BaseWindow::Initialize();
    SetDefaults();
}

void BaseFeedback::SetDefaults() {
    if (engine::ui::CanvasGroup* group = CanvasGroup()) group->SetAlpha(1);
    if (engine::ui::RectTransform* visual = content.Get()) {
        // The content rests at scale zero because the growth tween has no start value of its own
        // and grows from whatever scale it finds.
        visual->SetLocalScale(glm::vec3(0));
        // A reused copy would otherwise start its next showing turned as its last one ended.
        visual->SetLocalEulerAngles(glm::vec3(0));
    }
}

void BaseFeedback::StopContentTweens() {
    if (engine::ui::RectTransform* visual = content.Get()) tw::KillByTarget(*visual);
}

void BaseFeedback::OnSpawn() {
    // The tweens are stopped before the reset; one still running would overwrite the defaults.
    StopContentTweens();
    SetDefaults();
}

void BaseFeedback::OnDespawn() {
    StopContentTweens();
    SetDefaults();
}

void BaseFeedback::OnPreAppear() {
    BaseWindow::OnPreAppear();
    StopContentTweens();
    // The flip is kept in the field and SetDefaults does not undo it, so RotationAngle() can
    // return -30 after 30 was set.
    if (engine::Random::Range(0, 2) == 1) rotationAngle = -rotationAngle;
    engine::ui::RectTransform* rect = RectTransform();
    // The order matters: the world position is set, its depth flattened, and only then is the
    // anchored position read back, since disappearAncPosition() adds the drift offset to it.
    rect->SetPosition(appearPosition);
    rect->SetAnchoredPosition3D(Vector3Extentions::ZeroZ(rect->anchoredPosition3D()));
    appearAncPosition = rect->anchoredPosition();
}

tw::Sequence BaseFeedback::BuildAppearSequence(engine::ui::RectTransform& visual) const {
    const float s = SwingSeconds();
    tw::Sequence sequence = tw::MakeSequence().SetTarget(visual);
    sequence.Append(tw::Scale(visual, scale, GROW_SECONDS).SetEase(tw::Ease::OutBack));
    // Insert places the swing at an absolute time inside the growth: 0.1 to 0.125 s by default.
    // The sequence's end stays at 0.25 s, where the next Append begins.
    sequence.Insert(FIRST_SWING_DELAY,
                    tw::LocalRotate(visual, {0, 0, rotationAngle}, s / 2).SetEase(tw::Ease::InOutSine));
    // One loop at least is played, even for a repeat of 0 or less. By default five loops of 0.05 s
    // end at 0.5 s.
    sequence.Append(tw::LocalRotate(visual, {0, 0, -rotationAngle}, s)
                        .SetEase(tw::Ease::InOutSine)
                        .SetLoops(std::max(rotationRepeat, 1), tw::LoopType::Yoyo));
    if (hasFadeOffDisappear) {
        // By default 0.05 × 5 + 0.5 = 0.75 s. Join starts the drift and the fade together with the
        // swings, so both outlast them by half a second. The drift moves the root, while the
        // swings turn the content.
        const float drift = s * static_cast<float>(rotationRepeat) + DRIFT_EXTRA_SECONDS;
        sequence.Join(tw::AnchorPos(*RectTransform(), disappearAncPosition(), drift).SetEase(tw::Ease::OutSine));
        if (engine::ui::CanvasGroup* group = CanvasGroup()) sequence.Join(tw::Fade(*group, 0.0f, drift));
    } else {
        sequence.Append(tw::LocalRotate(visual, {0, 0, 0}, s / 2).SetEase(tw::Ease::InOutSine));
        sequence.Append(tw::Scale(visual, 0.0f, SHRINK_SECONDS).SetEase(tw::Ease::InBack));
    }
    return sequence;
}

engine::Routine BaseFeedback::AppearProgress() {
    engine::ui::RectTransform* visual = content.Get();
    // Without content there is nothing to animate, and the routine ends at once.
    if (!visual) co_return;
    const tw::Sequence sequence = BuildAppearSequence(*visual);
    co_await sequence.Completion();
}

void BaseFeedback::OnAppearingComplete() { engine::ObjectPool::Despawn(&sceneObject()); }

}  // namespace orvo
