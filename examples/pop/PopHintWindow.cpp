// The hint's fades.
#include "examples/pop/PopHintWindow.h"

#include "engine/tween/UiTweens.h"

namespace pop {

engine::Routine PopHintWindow::AppearProgress() {
    auto* group = CanvasGroup();
    if (!group) co_return;
    group->SetAlpha(0);
    engine::tween::Fade(*group, 1, FADE_SECONDS).Completion();
}

// guide: fade-out
engine::Routine PopHintWindow::DisappearProgress() {
    if (auto* group = CanvasGroup()) co_await engine::tween::Fade(*group, 0, FADE_SECONDS).Completion();
}
// guide: end fade-out

}  // namespace pop
