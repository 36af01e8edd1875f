// A finger picture that follows the pointer and shrinks to 0.7 of its size while pressed (0.1 s
// each way). The picture is the first image among the cursor's children, anchored at its parent's
// bottom-left corner so that the anchored position is the place in the parent's rectangle.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/input/BaseCursor.h"

namespace orvo {

class FingerCursor : public BaseCursor {
public:
    static constexpr float PRESSED_SCALE = 0.7f;
    static constexpr float SCALE_SECONDS = 0.1f;

    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::Ref<engine::ui::Image> image;
    glm::vec3 defaultScale{1};

    void OnCreate() override;

    void Initialize() override;
    void DeInitialize() override { SetActivation(false); }
    void SetPosition(glm::vec3 position) override;
    void SetState(bool isTouchDown) override;
    // Switches the picture's image; the object stays active.
    void SetActivation(bool activate) override;

private:
    engine::ui::RectTransform* Picture() const;
};

}  // namespace orvo
