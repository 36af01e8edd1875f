// A button that squashes while it is held: pressed, it scales to 0.95 of its size over 0.1 s;
// released, back to its size.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace orvo {

class AnimatedButton : public engine::Component,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler {
public:
    float onPressScaleMultiplier = 0.95f;
    glm::vec3 initScale{1};
    glm::vec3 pressedScale{1};
    float scaleAnimTime = 0.1f;

    void OnCreate() override;
    void OnDestroy() override;
    void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(const engine::ui::PointerEventData& eventData) override;
};

}  // namespace orvo
