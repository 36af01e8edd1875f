// The finger picture's place and press.
#include "framework/input/FingerCursor.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/TemplateField.h"

namespace orvo {

// Finds the picture among the children once, then places, scales and switches it through
// Picture(), which gives null when the image is gone and turns those calls into no-ops. Initialize
// must run before the first press, since it records the resting scale that SetState works from.
void FingerCursor::OnCreate() {
    rectTransform = dynamic_cast<engine::ui::RectTransform*>(&transform());
    image = GetComponentInChildren<engine::ui::Image>(true);
    RequireTemplateField(*this, "FingerCursor", "image", static_cast<bool>(image));
}

engine::ui::RectTransform* FingerCursor::Picture() const {
    engine::ui::Image* picture = image.Get();
    return picture ? picture->rectTransform() : nullptr;
}

void FingerCursor::Initialize() {
    if (engine::ui::RectTransform* picture = Picture()) defaultScale = picture->localScale();
}

void FingerCursor::SetPosition(glm::vec3 position) {
    if (engine::ui::RectTransform* picture = Picture()) picture->SetAnchoredPosition3D(position);
}

void FingerCursor::SetState(bool isTouchDown) {
    engine::ui::RectTransform* picture = Picture();
    if (!picture) return;
    // Ends a running scale tween, so that a quick press and release don't leave two tweens writing
    // the same scale.
    engine::tween::KillByTarget(*picture);
    if (isTouchDown) {
        // Each press shrinks from full size, even if the last release was still growing back.
        picture->SetLocalScale(defaultScale);
        engine::tween::Scale(*picture, defaultScale * PRESSED_SCALE, SCALE_SECONDS);
    } else {
        engine::tween::Scale(*picture, defaultScale, SCALE_SECONDS);
    }
}

void FingerCursor::SetActivation(bool activate) {
    if (engine::ui::Image* picture = image.Get()) picture->SetEnabled(activate);
}

}  // namespace orvo
