// The hand that taps the level's first room: it presses, a ring grows under its tip as it lets
// go, and it fades; each later pass waits delayBetweenLoops first. With a step of d seconds a
// pass lasts 0.15 + 2d + 0.25 seconds.
#pragma once

#include <functional>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/tutorial/BaseHandTutorial.h"

namespace orvo {

class TapHandTutorial : public BaseHandTutorial {
public:
    static constexpr float HAND_FADE_IN_SECONDS = 0.15f;
    static constexpr float HAND_FADE_OUT_SECONDS = 0.25f;
    static constexpr float TAP_FADE_IN_SECONDS = 0.15f;
    static constexpr float TAP_FADE_OUT_SECONDS = 0.25f;
    static constexpr float PRESSED_SCALE = 0.8f;
    // The ring grows over this share of the release.
    static constexpr float RING_SHARE = 0.8f;

    // Template data.
    engine::Ref<engine::ui::RectTransform> tapRectTransform;  // the tap ring
    engine::Ref<engine::ui::Image> tapImage;                  // its picture
    engine::Ref<engine::ui::RectTransform> handPanel;         // carries hand and ring
    // Where the room to tap stands in the main camera's world, asked at every pass so the hand
    // follows it; none leaves the hand where it is. The game supplies it.
    std::function<std::optional<glm::vec3>()> targetWorldPoint;

    void SetDefaults() override;
    // The pass playing now (inactive between passes and when none plays).
    const engine::tween::Sequence& CurrentPass() const { return _pass; }

protected:
    void PlayTutorialAnimation(bool isFirst) override;

private:
    void PlaceHandPanel();

    engine::tween::Sequence _pass;
};

}  // namespace orvo
