// The hand that drags a room from the tray onto the house: it presses in the tray, slides onto
// the house, presses again and fades, over and over (each pass restarts from its beginning).
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/tutorial/BaseHandTutorial.h"

namespace orvo {

class SlideHandTutorial : public BaseHandTutorial {
public:
    static constexpr float FADE_IN_SECONDS = 0.15f;
    static constexpr float FADE_OUT_SECONDS = 0.25f;
    static constexpr float SLIDE_SECONDS = 0.5f;
    static constexpr float PRESSED_SCALE = 0.8f;
    static constexpr float RING_SHARE = 0.8f;  // of the first release
    // Where the slide begins (in the tray) and ends (on the house), in the main camera's world.
    static constexpr glm::vec3 START_WORLD_POINT{0, 0, -5};
    static constexpr glm::vec3 END_WORLD_POINT{0, 0, 0.5f};

    // Template data.
    engine::Ref<engine::ui::RectTransform> handPanel;         // carries hand and ring
    engine::Ref<engine::ui::RectTransform> tapRectTransform;  // the tap ring
    engine::Ref<engine::ui::Image> tapImage;                  // its picture
    // The two ends of the slide in the main camera's world, asked when the animation starts; a
    // game whose tray and house stand elsewhere gives its own.
    std::function<glm::vec3()> startWorldPoint = [] { return START_WORLD_POINT; };
    std::function<glm::vec3()> endWorldPoint = [] { return END_WORLD_POINT; };

    void SetDefaults() override;
    const engine::tween::Sequence& CurrentPass() const { return _pass; }
    // The two ends of the slide playing now, where the hand panel stands at each.
    glm::vec3 SlideStart() const { return _start; }
    glm::vec3 SlideEnd() const { return _end; }

protected:
    void PlayTutorialAnimation(bool isFirst) override;

private:
    engine::tween::Sequence _pass;
    glm::vec3 _start{0};
    glm::vec3 _end{0};
};

}  // namespace orvo
