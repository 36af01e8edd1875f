// The slide hand's endless pass.
#include "framework/tutorial/SlideHandTutorial.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace orvo {

namespace tw = engine::tween;

void SlideHandTutorial::SetDefaults() {
    BaseHandTutorial::SetDefaults();
    if (engine::ui::RectTransform* ring = tapRectTransform.Get()) ring->SetLocalScale({0, 0, 0});
    if (engine::ui::Image* tap = tapImage.Get()) SetAlpha(*tap, 0);
}

void SlideHandTutorial::PlayTutorialAnimation(bool isFirst) {
    // An endless pass started earlier carries the same id and would go on moving the panel against
    // the new one.
    KillAnimation();
    engine::ui::RectTransform* panel = handPanel.Get();
    engine::ui::RectTransform* hand = handRectTransform.Get();
    engine::ui::RectTransform* ring = tapRectTransform.Get();
    engine::ui::Image* handPicture = handImage.Get();
    engine::ui::Image* tapPicture = tapImage.Get();
    // With one part missing nothing plays; the tutorial stays up until a touch hides it.
    if (!panel || !hand || !ring || !handPicture || !tapPicture) return;
    // Both ends are worked out once per call and the loop reuses them, so a camera that moves
    // later does not shift the slide. An empty function falls back to the constant.
    const glm::vec3 start = OnPlane(*panel, ToInterfacePoint(startWorldPoint ? startWorldPoint() : START_WORLD_POINT));
    const glm::vec3 end = OnPlane(*panel, ToInterfacePoint(endWorldPoint ? endWorldPoint() : END_WORLD_POINT));
    _start = start;
    _end = end;
    ring->SetLocalScale({0, 0, 0});
    panel->SetPosition(start);
    if (engine::ui::CanvasGroup* group = CanvasGroup()) group->SetAlpha(1);

    const float d = duration;
    _pass = tw::MakeSequence();
    _pass.SetId(AnimationId()).SetTarget(*this);
    // The panel already stands at start, so this move to the same place is a pause of
    // delayBetweenLoops.
    if (!isFirst) _pass.Append(tw::Move(*panel, start, delayBetweenLoops).SetEase(ease));
    // Press in the tray.
    _pass.Append(tw::Fade(*tapPicture, 1.0f, FADE_IN_SECONDS).SetEase(ease));
    _pass.Join(tw::Fade(*handPicture, 1.0f, FADE_IN_SECONDS).SetEase(ease));
    _pass.Append(tw::Scale(*hand, PRESSED_SCALE, d).SetEase(ease));
    _pass.Append(tw::Scale(*hand, 1.0f, d).SetEase(ease));
    _pass.Join(tw::Scale(*ring, 1.0f, RING_SHARE * d).SetEase(ease));
    // Slide onto the house and press there: the ring starts small again so the drop shows too.
    _pass.Append(tw::Move(*panel, end, SLIDE_SECONDS).SetEase(ease));
    // Holds a Ref instead of the raw pointer, so a ring destroyed mid-pass is skipped.
    _pass.AppendCallback([ring = engine::Ref<engine::ui::RectTransform>(ring)] {
        if (engine::ui::RectTransform* r = ring.Get()) r->SetLocalScale({0, 0, 0});
    });
    _pass.Append(tw::Scale(*hand, PRESSED_SCALE, d).SetEase(ease));
    _pass.Append(tw::Scale(*hand, 1.0f, d).SetEase(ease));
    _pass.Join(tw::Scale(*ring, 1.0f, d).SetEase(ease));
    _pass.Append(tw::Fade(*handPicture, 0.0f, FADE_OUT_SECONDS).SetEase(ease));
    _pass.Join(tw::Fade(*tapPicture, 0.0f, FADE_OUT_SECONDS).SetEase(ease));
    // -1 repeats without end, so the sequence runs until KillAnimation stops it. Joined tweens add
    // no time here: with duration 1 a first pass lasts 0.15 + 1 + 1 + 0.5 + 1 + 1 + 0.25 = 4.9
    // seconds.
    _pass.SetLoops(-1, tw::LoopType::Restart);
}

}  // namespace orvo
