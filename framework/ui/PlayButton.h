// The main menu's play button: loads the current level once per showing of its screen.
#pragma once

#include "engine/scene/Component.h"

namespace orvo {

class PlayButton : public engine::Component {
public:
    bool canEnter = true;

    // Bound to the button.
    void _StartFirstLevel();

    void OnCreate() override;
    void OnEnable() override { canEnter = true; }
};

}  // namespace orvo
