// The play button's one load.
#include "framework/ui/PlayButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/core/Orvo.h"
#include "framework/levels/LevelSystem.h"

namespace orvo {

// Ties the button on its own object to a level load that runs once per enabling.
void PlayButton::OnCreate() {
    if (auto* button = GetComponent<engine::ui::Button>())
        button->onClick.AddListener(this, &PlayButton::_StartFirstLevel);
}

void PlayButton::_StartFirstLevel() {
    if (!canEnter) return;
    // Cleared before the load, so a further press during it stops at the check above.
    canEnter = false;
    if (LevelSystem* levels = Orvo::GetSystem<LevelSystem>()) levels->ConfigureAndLoadLevel();
}

}  // namespace orvo
