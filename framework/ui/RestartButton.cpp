// The restart button's one load.
#include "framework/ui/RestartButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/core/Orvo.h"
#include "framework/levels/LevelSystem.h"

namespace orvo {

// Ties the button on its own object to a level load, let through once per enabling and refused
// while disabled.
void RestartButton::OnCreate() {
    if (auto* button = GetComponent<engine::ui::Button>())
        button->onClick.AddListener(this, &RestartButton::_RestartLevel);
}

void RestartButton::_RestartLevel() {
    if (!canRestart) return;
    // Spent even when no level system is found; only the next enable gives it back.
    canRestart = false;
    if (!_levelSystem) _levelSystem = Orvo::GetSystem<LevelSystem>();
    if (LevelSystem* levels = _levelSystem.Get()) levels->ConfigureAndLoadLevel();
}

}  // namespace orvo
