// The window system: the registry of live windows, making windows from templates, and showing or
// hiding them by type.
//
//   auto* windows = Orvo::GetSystem<WindowSystem>();
//   windows->windowPrefabs.push_back(engine::Template::Make<ShopWindow, engine::ui::RectTransform>(
//       "ShopWindow", [](engine::SceneObject& root) { /* canvas, canvas group, content */ }));
//   orvo::Show(windows->ForceGet<ShopWindow>());   // found, or made from the first ShopWindow template
//
// Windows register themselves when they first run and leave when destroyed; the registry holds them
// by object id and never makes or destroys one itself.
#pragma once

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/BaseSystem.h"
#include "framework/windows/IWindow.h"

namespace orvo {

class WindowSystem : public BaseSystem<WindowSystem> {
public:
    // Plane distance of camera-drawn window canvases.
    static constexpr int PLANE_DISTANCE = 100;

    // Scene data: the templates Create makes windows from, each registered with its root window
    // class (engine::Template::Make<TWindow, engine::ui::RectTransform>).
    std::vector<engine::Template> windowPrefabs;

    // The live registered windows, in registration order.
    std::vector<IWindow*> Windows() const;
    // Appends the window unless it is registered already. A window is a scene component.
    void Add(IWindow* panel);
    void Remove(IWindow* panel);

    // The last registered window of type T, or none.
    template <class T>
    T* Get() const;
    // A new window from the template, or from the first entry of windowPrefabs that is a T when
    // none is given; none (with an error logged) when there is no such template. The new window
    // is registered at once.
    template <class T>
    T* Create(const engine::Template* windowTemplate = nullptr);
    template <class T>
    T* ForceGet(const engine::Template* windowTemplate = nullptr);

    // Never create a window: with none registered they do nothing and IsVisible is false.
    // Hide runs the window's own hide animation and does not deactivate it: a window whose class
    // keeps BaseWindow's one-frame animation is marked hidden but stays drawn. Such a window fades
    // its canvas group in its own DisappearProgress, or is hidden with Disappear(delay, duration,
    // true), which deactivates its object at the end.
    template <class T>
    void Show(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt);
    template <class T>
    void Hide(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt);
    template <class T>
    bool IsVisible() const;

    void Initialize() override;

private:
    // The copy's window, brought to the front and given the UI camera when camera-drawn; none when
    // the copy carries no window.
    IWindow* PlaceCopy(engine::SceneObject& copy);
    static IWindow* Resolve(engine::ObjectId id);

    std::vector<engine::ObjectId> _windows;
};

template <class T>
T* WindowSystem::Get() const {
    for (auto it = _windows.rbegin(); it != _windows.rend(); ++it)
        if (T* window = dynamic_cast<T*>(Resolve(*it))) return window;
    return nullptr;
}

template <class T>
T* WindowSystem::Create(const engine::Template* windowTemplate) {
    if (!windowTemplate)
        for (const engine::Template& candidate : windowPrefabs)
            if (candidate.RootIs<T>()) {
                windowTemplate = &candidate;
                break;
            }
    if (!windowTemplate) {
        engine::Log::Error(
            "Window prefab can not be found on popupPrefabs List. Please add prefab to list on WindowService!");
        return nullptr;
    }
    engine::SceneObject* copy = engine::Instantiate(*windowTemplate);
    T* window = dynamic_cast<T*>(PlaceCopy(*copy));
    // Registered at once, not only at its first run: a ForceGet or Get later in this frame must
    // find it, or a second copy would be made and a hide would miss it.
    if (window) Add(window);
    return window;
}

template <class T>
T* WindowSystem::ForceGet(const engine::Template* windowTemplate) {
    if (T* window = Get<T>()) return window;
    return Create<T>(windowTemplate);
}

template <class T>
void WindowSystem::Show(std::optional<float> delay, std::optional<float> duration) {
    if (T* window = Get<T>()) window->Appear(delay, duration);
}

template <class T>
void WindowSystem::Hide(std::optional<float> delay, std::optional<float> duration) {
    if (T* window = Get<T>()) window->Disappear(delay, duration, false);
}

template <class T>
bool WindowSystem::IsVisible() const {
    T* window = Get<T>();
    return window && window->IsVisible();
}

}  // namespace orvo
