// Set-up of a bubble in one expression: each sets one property and returns the same bubble (none
// for none), so the calls nest and the result can be shown at once:
//
//   using F = orvo::IFeedbackExtentions;
//   auto* bubble = F::SetScale(F::SetAppearPosition(feedback->Create<orvo::TextFeedback>(), chest), 1.5f);
//   if (bubble) bubble->SetText("Great!");
//   orvo::Show(bubble);
#pragma once

#include <concepts>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/RectTransform.h"
#include "framework/core/CameraSystem.h"
#include "framework/core/Orvo.h"
#include "framework/feedback/IFeedback.h"

namespace orvo {

class IFeedbackExtentions {
public:
    template <std::derived_from<IFeedback> T>
    static T* SetAppearPosition(T* feedback, const engine::ui::RectTransform& appearRectTransform) {
        if (feedback) feedback->SetAppearPosition(appearRectTransform.position());
        return feedback;
    }
    // A point of the main camera's world, shown where it appears on the screen.
    template <std::derived_from<IFeedback> T>
    static T* SetAppearPosition(T* feedback, glm::vec3 appearWorldPosition) {
        if (feedback)
            feedback->SetAppearPosition(
                Orvo::GetSystem<CameraSystem>()->FromMainWorldPointToUIWorldPoint(appearWorldPosition));
        return feedback;
    }
    template <std::derived_from<IFeedback> T>
    static T* SetDisappearAncOffset(T* feedback, glm::vec2 offset) {
        if (feedback) feedback->SetDisappearAncOffset(offset);
        return feedback;
    }
    template <std::derived_from<IFeedback> T>
    static T* SetScale(T* feedback, float scale) {
        if (feedback) feedback->SetScale(scale);
        return feedback;
    }
    template <std::derived_from<IFeedback> T>
    static T* SetDuration(T* feedback, float duration) {
        if (feedback) feedback->SetDuration(duration);
        return feedback;
    }
    template <std::derived_from<IFeedback> T>
    static T* SetRotationAngle(T* feedback, float angle) {
        if (feedback) feedback->SetRotationAngle(angle);
        return feedback;
    }
    template <std::derived_from<IFeedback> T>
    static T* SetRotationRepeat(T* feedback, int loopTime) {
        if (feedback) feedback->SetRotationRepeat(loopTime);
        return feedback;
    }
    template <std::derived_from<IFeedback> T>
    static T* SetFadeOffOnDisappear(T* feedback, bool fade) {
        if (feedback) feedback->SetHasFadeOffDisappear(fade);
        return feedback;
    }
};

}  // namespace orvo
