// The pop-up system's non-template half: the safe area, the pop-up list and placing copies.
#include "framework/popups/PopUpSystem.h"

#include "engine/scene/Component.h"
#include "framework/core/Orvo.h"
#include "framework/ui/StaticMainCanvas.h"
#include "framework/windows/WindowSystem.h"

namespace orvo {

engine::ui::RectTransform* PopUpSystem::safeAreaRectTransform() const {
    StaticMainCanvas* canvas = Orvo::GetSystem<WindowSystem>()->ForceGet<StaticMainCanvas>();
    return canvas ? canvas->SafeAreaRectTransform() : nullptr;
}

std::vector<IPopUp*> PopUpSystem::popUps() const {
    std::vector<IPopUp*> found;
    for (IWindow* window : Orvo::GetSystem<WindowSystem>()->Windows())
        if (auto* popUp = dynamic_cast<IPopUp*>(window)) found.push_back(popUp);
    return found;
}

IPopUp* PopUpSystem::PlaceCopy(engine::SceneObject& copy) {
    for (const auto& component : copy.components()) {
        auto* popUp = dynamic_cast<IPopUp*>(component.get());
        auto* window = dynamic_cast<IWindow*>(component.get());
        if (!popUp || !window) continue;
        copy.transform().SetAsLastSibling();
        // Registered at once, not only at its first run: a ForceGet later in this frame must find it.
        Orvo::GetSystem<WindowSystem>()->Add(window);
        return popUp;
    }
    return nullptr;
}

void PopUpSystem::HideAll(std::optional<float> delay, std::optional<float> duration) {
    for (IWindow* window : Orvo::GetSystem<WindowSystem>()->Windows())
        if (dynamic_cast<IPopUp*>(window)) window->Disappear(delay, duration, false);
}

}  // namespace orvo
