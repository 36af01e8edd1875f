// The swipe hand's passes.
#include "framework/tutorial/SwipeHandTutorial.h"

#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"

namespace orvo {

namespace tw = engine::tween;

void SwipeHandTutorial::SetDefaults() {
    BaseHandTutorial::SetDefaults();
    if (engine::ui::RectTransform* hand = handRectTransform.Get()) hand->SetAnchoredPosition({0, 0});
}

void SwipeHandTutorial::PlayTutorialAnimation(bool isFirst) {
    KillAnimation();
    engine::ui::RectTransform* hand = handRectTransform.Get();
    engine::ui::Image* handPicture = handImage.Get();
    if (!hand || !handPicture) return;
    const float d = duration;
    _pass = tw::MakeSequence();
    _pass.SetId(AnimationId()).SetTarget(*this);
    // The first swing covers 200 units from the centre in half a step; later ones cover 360, from
    // -160 to 200, in a full step. With duration 1 that is 400 against 360 units a second, so the
    // pace stays close.
    if (isFirst) {
        hand->SetAnchoredPosition({0, 0});
        _pass.Append(tw::Fade(*handPicture, 1.0f, FADE_IN_SECONDS).SetEase(ease));
        _pass.Join(tw::AnchorPos(*hand, rightTo, FIRST_SWING_SHARE * d).SetEase(ease));
    } else {
        _pass.Append(tw::AnchorPos(*hand, rightTo, d).SetEase(ease));
    }
    _pass.Append(tw::AnchorPos(*hand, leftTo, d).SetEase(ease));
    // Passing false skips the fade-in and the jump to the centre, so the next pass goes on from
    // leftTo.
    _pass.OnComplete([this] { PlayTutorialAnimation(false); });
}

}  // namespace orvo
