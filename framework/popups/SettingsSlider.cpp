// The sliding mark of a settings switch.
#include "framework/popups/SettingsSlider.h"

#include "engine/tween/UiTweens.h"

namespace orvo {

void SettingsSlider::OnStatusChange(bool isActive, float duration) {
    // An earlier movement is stopped first; after two quick flips both tweens would otherwise
    // write the mark's x, each towards a different end.
    tween.Kill();
    const float x = isActive ? ActiveMarkX : InactiveMarkX;
    if (engine::ui::RectTransform* rect = markTransform.Get()) {
        if (duration > 0) {
            tween = engine::tween::AnchorPosX(*rect, x, duration);
        } else {
            // Only x is replaced, so the mark keeps the height its layout gave it.
            glm::vec2 p = rect->anchoredPosition();
            p.x = x;
            rect->SetAnchoredPosition(p);
        }
    }
    if (engine::ui::Image* image = background.Get())
        image->SetColor(isActive ? activeBackgroundColor : inactivateBackgroundColor);
    if (engine::ui::Image* image = mark.Get()) image->SetColor(isActive ? activeMarkColor : inactivateMarkColor);
}

}  // namespace orvo
