// The hand that draws a figure eight: its path is an animation clip (the trigger "Hand") on an
// animation player below the tutorial, played one clip-second per step of `duration`.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Animator.h"
#include "framework/tutorial/BaseHandTutorial.h"

namespace orvo {

class EightSlideHandTutorial : public BaseHandTutorial {
public:
    static constexpr const char* HAND_TRIGGER = "Hand";

    void SetDefaults() override;
    // The animation player below the tutorial, looked up on first use; none when it has none.
    engine::ui::Animator* Animator();

protected:
    void PlayTutorialAnimation(bool isFirst) override;

private:
    engine::Ref<engine::ui::Animator> _animator;
};

}  // namespace orvo
