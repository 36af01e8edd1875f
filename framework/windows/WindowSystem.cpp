// The window registry and the placing of new windows.
#include "framework/windows/WindowSystem.h"

#include <algorithm>

#include "engine/scene/Find.h"
#include "framework/core/CameraSystem.h"
#include "framework/core/Orvo.h"
#include "framework/windows/BaseWindow.h"

namespace orvo {

IWindow* WindowSystem::Resolve(engine::ObjectId id) { return dynamic_cast<IWindow*>(engine::Object::Find(id)); }

std::vector<IWindow*> WindowSystem::Windows() const {
    std::vector<IWindow*> live;
    live.reserve(_windows.size());
    for (engine::ObjectId id : _windows)
        if (IWindow* window = Resolve(id)) live.push_back(window);
    return live;
}

void WindowSystem::Add(IWindow* panel) {
    auto* object = dynamic_cast<engine::Object*>(panel);
    if (!object || !object->IsAlive()) return;
    // Entries of destroyed windows that could not leave (the registry was shutting down) go first.
    std::erase_if(_windows, [](engine::ObjectId id) { return !Resolve(id); });
    if (std::find(_windows.begin(), _windows.end(), object->objectId()) != _windows.end()) return;
    _windows.push_back(object->objectId());
}

void WindowSystem::Remove(IWindow* panel) {
    auto* object = dynamic_cast<engine::Object*>(panel);
    if (!object) return;
    std::erase(_windows, object->objectId());
}

IWindow* WindowSystem::PlaceCopy(engine::SceneObject& copy) {
    IWindow* window = copy.GetComponent<IWindow>();
    if (!window) return nullptr;
    // Read off the object rather than the window: a copy built inactive has not cached its parts.
    copy.transform().SetAsLastSibling();
    auto* canvas = copy.GetComponent<engine::ui::Canvas>();
    if (canvas && window->CameraRenderMode() == engine::ui::RenderMode::ScreenSpaceCamera) {
        canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
        CameraSystem* cameras = Orvo::GetSystem<CameraSystem>();
        canvas->SetWorldCamera(cameras ? cameras->UICamera() : nullptr);
        canvas->SetPlaneDistance(PLANE_DISTANCE);
    }
    return window;
}

void WindowSystem::Initialize() {
    BaseSystem<WindowSystem>::Initialize();
    _windows.clear();
    for (BaseWindow* window : engine::FindObjectsOfType<BaseWindow>()) _windows.push_back(window->objectId());
}

}  // namespace orvo
