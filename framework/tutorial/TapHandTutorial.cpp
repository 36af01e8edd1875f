// The tap hand's pass.
#include "framework/tutorial/TapHandTutorial.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace orvo {

namespace tw = engine::tween;

void TapHandTutorial::SetDefaults() {
    BaseHandTutorial::SetDefaults();
    if (engine::ui::RectTransform* ring = tapRectTransform.Get()) ring->SetLocalScale({0, 0, 0});
    if (engine::ui::Image* tap = tapImage.Get()) SetAlpha(*tap, 0);
}

void TapHandTutorial::PlaceHandPanel() {
    engine::ui::RectTransform* panel = handPanel.Get();
    if (!panel || !targetWorldPoint) return;
    if (const std::optional<glm::vec3> target = targetWorldPoint())
        panel->SetPosition(OnPlane(*panel, ToInterfacePoint(*target)));
}

void TapHandTutorial::PlayTutorialAnimation(bool isFirst) {
    KillAnimation();
    engine::ui::RectTransform* hand = handRectTransform.Get();
    engine::ui::RectTransform* ring = tapRectTransform.Get();
    engine::ui::Image* handPicture = handImage.Get();
    engine::ui::Image* tapPicture = tapImage.Get();
    if (!hand || !ring || !handPicture || !tapPicture) return;
    ring->SetLocalScale({0, 0, 0});
    if (engine::ui::CanvasGroup* group = CanvasGroup()) group->SetAlpha(1);

    const float d = duration;
    _pass = tw::MakeSequence();
    _pass.SetId(AnimationId()).SetTarget(*this);
    // Every step at its own time: the tap picture's fades overlap the hand's steps, and the pass
    // ends when the hand has faded out.
    float at = 0;
    if (!isFirst) {
        // The pause between passes: a tween that leaves the tutorial where it stands.
        _pass.Insert(at, tw::AnchorPos(*RectTransform(), glm::vec2(0, 0), delayBetweenLoops).SetEase(ease));
        at += delayBetweenLoops;
    }
    _pass.InsertCallback(at, [this] { PlaceHandPanel(); });
    _pass.Insert(at, tw::Fade(*handPicture, 1.0f, HAND_FADE_IN_SECONDS).SetEase(ease));
    at += HAND_FADE_IN_SECONDS;
    _pass.Insert(at, tw::Scale(*hand, PRESSED_SCALE, d).SetEase(ease));
    at += d;
    // Let go: the tap picture shows as the hand rises and the ring grows under it, then fades.
    _pass.Insert(at, tw::Fade(*tapPicture, 1.0f, TAP_FADE_IN_SECONDS).SetEase(ease));
    _pass.Insert(at, tw::Scale(*hand, 1.0f, d).SetEase(ease));
    _pass.Insert(at, tw::Scale(*ring, 1.0f, RING_SHARE * d).SetEase(ease));
    _pass.Insert(at + RING_SHARE * d, tw::Fade(*tapPicture, 0.0f, TAP_FADE_OUT_SECONDS).SetEase(ease));
    at += d;
    _pass.Insert(at, tw::Fade(*handPicture, 0.0f, HAND_FADE_OUT_SECONDS).SetEase(ease));
    _pass.OnComplete([this] { PlayTutorialAnimation(false); });
}

}  // namespace orvo
