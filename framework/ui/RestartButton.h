// The play window's restart button: loads the current level again, once until its screen is
// shown again (enabled: pressable; disabled: not).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace orvo {

class LevelSystem;

class RestartButton : public engine::Component {
public:
    bool canRestart = true;

    // Bound to the button.
    void _RestartLevel();

    void OnCreate() override;
    void OnEnable() override { canRestart = true; }
    void OnDisable() override { canRestart = false; }

private:
    engine::Ref<LevelSystem> _levelSystem;
};

}  // namespace orvo
