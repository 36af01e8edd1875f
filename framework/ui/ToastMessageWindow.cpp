// The toast's two animations.
#include "framework/ui/ToastMessageWindow.h"

#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "framework/ui/TemplateField.h"

namespace orvo {

// Plays a message as two independent tweens, a fade on the canvas group and a rise on the panel,
// each registered under the part it moves. That target lets a new message or a disable stop them.
// An unset part is reported once at initialisation and then skipped.
void ToastMessageWindow::Initialize() {
    BaseWindow::Initialize();
    RequireTemplateField(*this, "ToastMessageWindow", "textCanvasGroup", static_cast<bool>(textCanvasGroup));
    RequireTemplateField(*this, "ToastMessageWindow", "textPanelRectTransform",
                         static_cast<bool>(textPanelRectTransform));
    RequireTemplateField(*this, "ToastMessageWindow", "toastText", static_cast<bool>(toastText));
}

void ToastMessageWindow::ShowPanel(const std::string& message) {
    namespace tw = engine::tween;
    if (engine::ui::CanvasGroup* group = textCanvasGroup.Get()) {
        // A sequence still running would go on writing alpha against the new one.
        tw::KillByTarget(*group);
        group->SetAlpha(0);
        // 0.1 in, 1.2 held and 0.1 out make 1.4 seconds; the 2 second rise outlasts it unseen.
        tw::MakeSequence()
            .SetTarget(*group)
            .Append(tw::Fade(*group, 1.0f, FADE_SECONDS))
            .AppendInterval(HOLD_SECONDS)
            .Append(tw::Fade(*group, 0.0f, FADE_SECONDS));
    }
    if (engine::ui::Text* text = toastText.Get()) text->SetText(message);
    if (engine::ui::RectTransform* panel = textPanelRectTransform.Get()) {
        tw::KillByTarget(*panel);
        panel->SetAnchoredPosition({0, RISE_FROM_Y});
        tw::AnchorPos(*panel, glm::vec2(0, 0), RISE_SECONDS);
    }
}

void ToastMessageWindow::OnDisable() {
    BaseWindow::OnDisable();
    // Alpha and position stay where they stopped; the next ShowPanel resets both.
    if (engine::ui::CanvasGroup* group = textCanvasGroup.Get()) engine::tween::KillByTarget(*group);
    if (engine::ui::RectTransform* panel = textPanelRectTransform.Get()) engine::tween::KillByTarget(*panel);
}

}  // namespace orvo
