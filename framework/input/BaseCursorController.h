// Drives a cursor from the pointer.
#pragma once

#include "engine/scene/Component.h"

namespace orvo {

class BaseCursorController : public engine::Component {
public:
    virtual void Initialize() = 0;
    virtual void DeInitialize() = 0;
    // Shows or hides the cursor's picture.
    virtual void SetActive(bool activate) = 0;
};

}  // namespace orvo
