// A cursor picture in the user interface, driven by a cursor controller: placed, pressed or
// released, switched on or off.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace orvo {

class BaseCursor : public engine::Component {
public:
    // Sprites of the two states, for cursors that swap pictures.
    std::string normalState;
    std::string clickState;

    virtual void Initialize() = 0;
    virtual void DeInitialize() = 0;
    // In the parent's rectangle, from its bottom-left corner.
    virtual void SetPosition(glm::vec3 position) = 0;
    virtual void SetState(bool isTouchDown) = 0;
    virtual void SetActivation(bool activate) = 0;
};

}  // namespace orvo
