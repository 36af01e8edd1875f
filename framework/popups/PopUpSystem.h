// The pop-up system: makes pop-ups from its templates inside the static canvas's safe area, and
// finds, shows and hides them by type. Pop-ups have no registry of their own: they register as
// windows, and popUps reads them from the window system.
//
//   Orvo::GetSystem<PopUpSystem>()->Show<SettingsPopUp>();  // made when none is open
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/BaseSystem.h"
#include "framework/popups/IPopUp.h"
#include "framework/windows/IWindow.h"

namespace orvo {

class PopUpSystem : public BaseSystem<PopUpSystem> {
public:
    static constexpr const char* MissingPrefabError =
        "Popup prefab can not be found on popupPrefabs List. Please add prefab to list on PopupService!";

    // Scene data: the templates Create makes pop-ups from, each registered with its root pop-up
    // class (engine::Template::Make<TPopUp, engine::ui::RectTransform>).
    std::vector<engine::Template> popupPrefabs;

    // The static canvas's safe-area panel; none without a static canvas or its panel.
    engine::ui::RectTransform* safeAreaRectTransform() const;
    // Every registered window that is a pop-up, in registration order.
    std::vector<IPopUp*> popUps() const;

    // The last pop-up of type T, or none.
    template <class T>
    T* Get() const;
    // A new pop-up from the template, or from the first entry of popupPrefabs that is a T; none
    // (with the error above) when there is no such template. The copy keeps its own layout under
    // the safe area and comes in front of its siblings.
    template <class T>
    T* Create(const engine::Template* popupTemplate = nullptr);
    template <class T>
    T* ForceGet(const engine::Template* popupTemplate = nullptr);
    // Unlike the window system's Show, this one makes the pop-up when none is open.
    template <class T>
    void Show(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt);
    template <class T>
    void Hide(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt);
    template <class T>
    bool IsVisible() const;
    void HideAll(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt);

private:
    // The copy's pop-up, registered as a window and placed last among its siblings; none when the
    // copy carries no component that is both a window and a pop-up.
    IPopUp* PlaceCopy(engine::SceneObject& copy);
};

template <class T>
T* PopUpSystem::Get() const {
    const std::vector<IPopUp*> all = popUps();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (T* popUp = dynamic_cast<T*>(*it)) return popUp;
    return nullptr;
}

template <class T>
T* PopUpSystem::Create(const engine::Template* popupTemplate) {
    if (!popupTemplate)
        for (const engine::Template& candidate : popupPrefabs)
            if (candidate.RootIs<T>()) {
                popupTemplate = &candidate;
                break;
            }
    if (!popupTemplate) {
        engine::Log::Error(MissingPrefabError);
        return nullptr;
    }
    engine::SceneObject* copy = engine::Instantiate(*popupTemplate, safeAreaRectTransform(), false);
    return dynamic_cast<T*>(PlaceCopy(*copy));
}

template <class T>
T* PopUpSystem::ForceGet(const engine::Template* popupTemplate) {
    if (T* popUp = Get<T>()) return popUp;
    return Create<T>(popupTemplate);
}

template <class T>
void PopUpSystem::Show(std::optional<float> delay, std::optional<float> duration) {
    if (T* popUp = ForceGet<T>(nullptr)) popUp->Appear(delay, duration);
}

template <class T>
void PopUpSystem::Hide(std::optional<float> delay, std::optional<float> duration) {
    if (T* popUp = Get<T>()) popUp->Disappear(delay, duration, false);
}

template <class T>
bool PopUpSystem::IsVisible() const {
    T* popUp = Get<T>();
    return popUp && popUp->IsVisible();
}

}  // namespace orvo
