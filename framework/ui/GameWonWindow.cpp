// The won screen's confetti and next button.
#include "framework/ui/GameWonWindow.h"

#include "engine/scene/SceneObject.h"
#include "framework/core/Orvo.h"
#include "framework/levels/LevelSystem.h"
#include "framework/ui/GameWonWindowPreAppearEvent.h"
#include "framework/ui/TemplateField.h"

namespace orvo {

// Fills in the won screen's steps of the inherited show sequence: the confetti's object goes off
// on reset and on once the background is in. A press must get past TakePress before it reaches the
// level system. A missing confetti part or level system is skipped.
engine::Transform* GameWonWindow::NextButtonTransform() const {
    engine::ui::Button* button = _NextButtonImage.Get();
    return button ? &button->transform() : nullptr;
}

void GameWonWindow::Initialize() {
    GameResultWindow::Initialize();
    RequireTemplateField(*this, WindowName(), "_confettiParent", static_cast<bool>(_confettiParent));
}

void GameWonWindow::SendPreAppearEvent() { GameWonWindowPreAppearEvent::Create().Send(); }

void GameWonWindow::OnReset() {
    // Switched off first so that the later activation is a real change from off to on, which
    // restarts effects that play on enable.
    if (engine::Transform* confetti = _confettiParent.Get()) confetti->sceneObject().SetActive(false);
}

void GameWonWindow::OnBackgroundShown() {
    if (engine::Transform* confetti = _confettiParent.Get()) confetti->sceneObject().SetActive(true);
}

void GameWonWindow::_NextButton() {
    // One level load per showing, however the press arrives.
    if (!TakePress()) return;
    // The canvas group keeps catching touches, so they do not fall through to what lies beneath.
    SetBlocksRaycasts(true);
    if (LevelSystem* levels = Orvo::GetSystem<LevelSystem>()) levels->ConfigureAndLoadLevel();
}

}  // namespace orvo
