// The level number panel: the level the player is on (the level system's highest level number)
// and the one after it, as plain numbers, written at every level load and whenever the panel is
// enabled (a panel shown after its level loaded still reads right).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace orvo {

class LevelLoadedEvent;
class LevelSystem;

class LevelPanel : public engine::Component {
public:
    // Template data.
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::ui::Text> levelNextText;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLevelLoaded(const LevelLoadedEvent& levelLoadedEvent);

private:
    void Refresh();

    engine::Ref<LevelSystem> _levelSystem;
};

}  // namespace orvo
