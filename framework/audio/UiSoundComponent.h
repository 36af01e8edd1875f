// Makes a UI element click: when the element is clicked, its sound plays through the sound system.
#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "framework/audio/Sound.h"

namespace orvo {

class UiSoundComponent : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    UiSoundComponent() = default;
    explicit UiSoundComponent(std::optional<Sound> clickSound) : sound(std::move(clickSound)) {}

    // Scene data; without it a click logs a warning naming the object.
    std::optional<Sound> sound;

    void OnPointerClick(const engine::ui::PointerEventData& eventData) override;
};

}  // namespace orvo
