// The level numbers on the panel.
#include "framework/ui/LevelPanel.h"

#include <string>

#include "framework/core/EventManager.h"
#include "framework/core/Orvo.h"
#include "framework/levels/LevelLoadedEvent.h"
#include "framework/levels/LevelSystem.h"
#include "framework/ui/TemplateField.h"

namespace orvo {

// Keeps two texts on consecutive level numbers, refreshed on enable and on level load events while
// enabled. Creation only reports texts the template left unset; the refresh then skips them. Both
// numbers come from one reading of the level system, so they always agree.
void LevelPanel::OnCreate() {
    RequireTemplateField(*this, "LevelPanel", "levelText", static_cast<bool>(levelText));
    RequireTemplateField(*this, "LevelPanel", "levelNextText", static_cast<bool>(levelNextText));
}

void LevelPanel::OnEnable() {
    EventManager::RegisterHandler<&LevelPanel::OnLevelLoaded>(this);
    Refresh();
}

void LevelPanel::OnDisable() { EventManager::UnregisterHandler<&LevelPanel::OnLevelLoaded>(this); }

void LevelPanel::OnLevelLoaded(const LevelLoadedEvent& /*levelLoadedEvent*/) { Refresh(); }

void LevelPanel::Refresh() {
    // Looked up again while empty, so a level system missing at one refresh can be found at the
    // next.
    if (!_levelSystem) _levelSystem = Orvo::GetSystem<LevelSystem>();
    const LevelSystem* levels = _levelSystem.Get();
    // Without a level system both texts keep what they last showed.
    if (!levels) return;
    const int level = levels->HighestLevelNumber();
    if (engine::ui::Text* text = levelText.Get()) text->SetText(std::to_string(level));
    if (engine::ui::Text* text = levelNextText.Get()) text->SetText(std::to_string(level + 1));
}

}  // namespace orvo
