// An on/off switch: a click while interactable flips it; a change of value tells the listeners
// the new value, unless it was set without notification.
#pragma once

#include "engine/ui/ListenerList.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    ListenerList<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    // Notifies only when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { _isOn = value; }

    void OnPointerClick(const PointerEventData& eventData) override;

private:
    bool _isOn = false;
};

}  // namespace engine::ui
