// The failed screen's button and its guard.
#include "framework/ui/GameFailedWindow.h"

#include "framework/core/Orvo.h"
#include "framework/levels/LevelSystem.h"
#include "framework/ui/GameFailedWindowPreAppearEvent.h"

namespace orvo {

engine::Transform* GameFailedWindow::RetryButtonTransform() const {
    engine::ui::Button* button = _RetryButtonImage.Get();
    return button ? &button->transform() : nullptr;
}

void GameFailedWindow::Initialize() {
    BaseWindow::Initialize();
    if (engine::ui::Button* button = _RetryButtonImage.Get())
        button->onClick.AddListener(this, &GameFailedWindow::_RetryButton);
}

void GameFailedWindow::OnPreAppear() {
    BaseWindow::OnPreAppear();
    GameFailedWindowPreAppearEvent::Create().Send();
    _isRetryPressed = false;
    if (engine::ui::Button* button = _RetryButtonImage.Get()) button->SetInteractable(false);
}

engine::Routine GameFailedWindow::AppearProgress() {
    co_await BaseWindow::AppearProgress();
    if (engine::ui::Button* button = _RetryButtonImage.Get()) button->SetInteractable(true);
}

void GameFailedWindow::_RetryButton() {
    if (_isRetryPressed) return;
    _isRetryPressed = true;
    if (engine::ui::Button* button = _RetryButtonImage.Get()) button->SetInteractable(false);
    // The blocker stays on until the window's next show switches it off.
    SetActiveBlocker(true);
    if (LevelSystem* levels = Orvo::GetSystem<LevelSystem>()) levels->ConfigureAndLoadLevel();
}

}  // namespace orvo
