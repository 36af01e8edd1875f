// Toggle value changes.
#include "engine/ui/Toggle.h"

namespace engine::ui {

// Stores the new value before notifying, so a listener that reads isOn() already sees it.
void Toggle::SetIsOn(bool value) {
    if (_isOn == value) return;
    _isOn = value;
    onValueChanged.Invoke(value);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

}  // namespace engine::ui
