// Base of the controls the player operates (buttons, toggles): an interactable switch of its own
// that works together with the canvas groups above it.
#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {

class Selectable : public engine::Component {
public:
    bool interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    // Its own switch is on, it is active and enabled, and no canvas group above forbids it.
    bool IsInteractable() const;

private:
    bool _interactable = true;
};

}  // namespace engine::ui
