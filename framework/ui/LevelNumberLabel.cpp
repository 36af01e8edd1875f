// The level number on a label.
#include "framework/ui/LevelNumberLabel.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/EventManager.h"
#include "framework/core/Orvo.h"
#include "framework/levels/LevelLoadedEvent.h"
#include "framework/levels/LevelSystem.h"

namespace orvo {

// Rewrites the label from the level system's number on enable and on each level load event until
// it is disabled. The number is asked for afresh each time, so a load missed while disabled is
// made good by the next enable.
void LevelNumberLabel::Refresh() {
    engine::ui::Text* label = text.Get();
    if (!label) label = GetComponent<engine::ui::Text>();
    if (!label) return;
    const LevelSystem* levels = Orvo::GetSystem<LevelSystem>();
    // No level system counts as level 1. A highest level of 8 with offset -1 gives 7.
    const int number = (levels ? levels->HighestLevelNumber() : 1) + offset;
    try {
        // The format is data, so fmt can check it only here, and throws on a mismatch.
        label->SetText(fmt::format(fmt::runtime(format), number));
    } catch (const fmt::format_error& e) {
        if (!_warned) engine::Log::Warning("Level label format '{}' on {}: {}", format, sceneObject().name(), e.what());
        _warned = true;
        label->SetText(format);
    }
}

void LevelNumberLabel::OnEnable() {
    EventManager::RegisterHandler<&LevelNumberLabel::OnLevelLoaded>(this);
    Refresh();
}

void LevelNumberLabel::OnDisable() { EventManager::UnregisterHandler<&LevelNumberLabel::OnLevelLoaded>(this); }

void LevelNumberLabel::OnLevelLoaded(const LevelLoadedEvent& /*levelLoadedEvent*/) { Refresh(); }

}  // namespace orvo
