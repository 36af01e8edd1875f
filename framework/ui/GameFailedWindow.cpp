// The failed screen's retry button.
#include "framework/ui/GameFailedWindow.h"

#include "framework/core/Orvo.h"
#include "framework/levels/LevelSystem.h"
#include "framework/ui/GameFailedWindowPreAppearEvent.h"

namespace orvo {

engine::Transform* GameFailedWindow::RetryButtonTransform() const {
    engine::ui::Button* button = _RetryButtonImage.Get();
    return button ? &button->transform() : nullptr;
}

void GameFailedWindow::SendPreAppearEvent() { GameFailedWindowPreAppearEvent::Create().Send(); }

void GameFailedWindow::_RetryButton() {
    // A second press in the same showing stops here, so the level loads once; the base's
    // OnPreAppear clears the mark for the next showing.
    if (!TakePress()) return;
    // Up before the load starts, so touches meanwhile land on the blocker.
    SetActiveBlocker(true);
    if (LevelSystem* levels = Orvo::GetSystem<LevelSystem>()) levels->ConfigureAndLoadLevel();
}

}  // namespace orvo
