// The loading window's fades and its template.
#include "framework/content/LoadingWindow.h"

#include <glm/vec2.hpp>

#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace orvo {

// Runs the window's presentation through the alpha of one canvas group: a pre-hook sets the
// starting value, and the matching progress routine tweens to the opposite end. The group is
// looked up at each use, and without one the alpha calls do nothing and the fades end at once.
void LoadingWindow::SetCanvasGroupAlpha(float alpha) {
    if (engine::ui::CanvasGroup* group = CanvasGroup()) group->SetAlpha(alpha);
}

void LoadingWindow::Initialize() {
    BaseWindow::Initialize();
    SetCanvasGroupAlpha(1);
}

// Initialize leaves the alpha at 1, so without this reset a fade to 1 would have nothing to
// change.
void LoadingWindow::OnPreAppear() { SetCanvasGroupAlpha(0); }

engine::Routine LoadingWindow::AppearProgress() { return FadeTo(1); }

void LoadingWindow::OnPreDisappear() { SetCanvasGroupAlpha(1); }

// Not a coroutine itself: input is blocked during the call, before the fade's routine is handed
// back.
engine::Routine LoadingWindow::DisappearProgress() {
    SetBlocksRaycasts(true);
    return FadeTo(0);
}

engine::Routine LoadingWindow::FadeTo(float alpha) {
    engine::ui::CanvasGroup* group = CanvasGroup();
    if (!group) co_return;
    // A show and a hide may overlap; the newer fade takes the alpha over.
    engine::tween::KillByTarget(*group);
    // Linear, so a fade from 0 to 1 stands at 0.5 after 0.15 s.
    engine::tween::Tween fade = engine::tween::Fade(*group, alpha, FADE_DURATION).SetEase(engine::tween::Ease::Linear);
    co_await fade.Completion();
}

engine::Template LoadingWindow::MakeTemplate(std::string name, engine::Color cover) {
    return engine::Template::Make<LoadingWindow, engine::ui::RectTransform>(
        std::move(name), [cover](engine::SceneObject& root) {
            engine::ui::RectTransform& rect = engine::ui::RectOf(root);
            rect.SetAnchors(glm::vec2(0, 0), glm::vec2(1, 1));
            rect.SetSizeDelta(glm::vec2(0, 0));
            auto* canvas = root.AddComponent<engine::ui::Canvas>();
            // Above every other window while it covers them.
            canvas->SetOverrideSorting(true);
            canvas->SetSortingOrder(1000);
            root.AddComponent<engine::ui::CanvasGroup>();
            root.AddComponent<engine::ui::Image>()->SetColor(cover);
            // Added last, when the canvas group it fades is already on the root.
            root.AddComponent<LoadingWindow>();
        });
}

}  // namespace orvo
