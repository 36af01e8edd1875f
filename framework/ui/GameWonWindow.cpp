// The won screen's button and its guard.
#include "framework/ui/GameWonWindow.h"

#include "framework/core/Orvo.h"
#include "framework/levels/LevelSystem.h"
#include "framework/ui/GameWonWindowPreAppearEvent.h"

namespace orvo {

engine::Transform* GameWonWindow::NextButtonTransform() const {
    engine::ui::Button* button = _NextButtonImage.Get();
    return button ? &button->transform() : nullptr;
}

void GameWonWindow::Initialize() {
    BaseWindow::Initialize();
    if (engine::ui::Button* button = _NextButtonImage.Get())
        button->onClick.AddListener(this, &GameWonWindow::_NextButton);
}

void GameWonWindow::OnPreAppear() {
    BaseWindow::OnPreAppear();
    GameWonWindowPreAppearEvent::Create().Send();
    _isNextPressed = false;
    if (engine::ui::Button* button = _NextButtonImage.Get()) button->SetInteractable(false);
}

engine::Routine GameWonWindow::AppearProgress() {
    co_await BaseWindow::AppearProgress();
    if (engine::ui::Button* button = _NextButtonImage.Get()) button->SetInteractable(true);
}

void GameWonWindow::_NextButton() {
    // One level load per showing, however the press arrives.
    if (_isNextPressed) return;
    _isNextPressed = true;
    if (engine::ui::Button* button = _NextButtonImage.Get()) button->SetInteractable(false);
    SetBlocksRaycasts(true);
    if (LevelSystem* levels = Orvo::GetSystem<LevelSystem>()) levels->ConfigureAndLoadLevel();
}

}  // namespace orvo
