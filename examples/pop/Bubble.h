// The bubble in the level scene: where a touch pops it, and the pop itself (a punch of its scale
// and a hop to its next spot).
#pragma once

#include <glm/vec2.hpp>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace pop {

class Bubble : public engine::Component {
public:
    // How far from its centre, in screen pixels, a touch still pops it.
    static constexpr float TOUCH_RADIUS = 120;
    static constexpr float HOP_SECONDS = 0.25f;

    // Whether a touch at the screen point lands on the bubble, as the main camera sees it.
    bool IsUnder(glm::vec2 screenPoint) const;
    // Punches, then hops to the next of its spots.
    void Pop();
    int popsSeen() const { return _pops; }

private:
    engine::Routine PopAndHop();
    int _pops = 0;
};

}  // namespace pop
