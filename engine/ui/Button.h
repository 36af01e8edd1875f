// A button: calls its click listeners when clicked while interactable. A non-interactable button
// still catches the pointer; it just does nothing with it.
#pragma once

#include "engine/ui/ListenerList.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    ListenerList<> onClick;

    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace engine::ui
