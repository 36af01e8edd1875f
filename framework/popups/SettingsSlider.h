// Draws a toggle as a mark sliding along a coloured track: right (x = -40) and in the active
// colours when on, left (x = -110) and in the inactive colours when off.
#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace orvo {

class SettingsSlider : public engine::Component {
public:
    static constexpr float ActiveMarkX = -40;
    static constexpr float InactiveMarkX = -110;

    // Scene data.
    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::ui::Image> mark;
    engine::Ref<engine::ui::RectTransform> markTransform;
    engine::Color activeBackgroundColor{0.3f, 0.68f, 0.33f, 1};
    engine::Color activeMarkColor{1, 1, 1, 1};
    engine::Color inactivateBackgroundColor{0.55f, 0.58f, 0.62f, 1};
    engine::Color inactivateMarkColor{0.9f, 0.9f, 0.92f, 1};

    // The running mark movement; inactive when none.
    engine::tween::Tween tween;

    // Colours change at once; the mark moves over duration seconds (at once for none).
    void OnStatusChange(bool isActive, float duration);
};

}  // namespace orvo
