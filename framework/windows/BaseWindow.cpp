// The window base: initialisation, the show and hide routines, registration with the window system.
#include "framework/windows/BaseWindow.h"

#include "framework/core/Orvo.h"
#include "framework/windows/WindowSystem.h"

namespace orvo {

std::vector<IWindow*> BaseWindow::Windows() const {
    std::vector<IWindow*> live;
    live.reserve(_windows.size());
    for (engine::ObjectId id : _windows)
        if (auto* window = dynamic_cast<IWindow*>(engine::Object::Find(id))) live.push_back(window);
    return live;
}

void BaseWindow::SetActive(bool isActive) { sceneObject().SetActive(isActive); }

void BaseWindow::SetInteractible(bool isInteractible) {
    if (auto* group = _canvasGroup.Get()) group->SetInteractable(isInteractible);
}

void BaseWindow::SetBlocksRaycasts(bool blocksRaycasts) {
    if (auto* group = _canvasGroup.Get()) group->SetBlocksRaycasts(blocksRaycasts);
}

void BaseWindow::SetActiveBlocker(bool activate) {
    if (engine::SceneObject* object = blocker.Get()) object->SetActive(activate);
}

void BaseWindow::ForceInitialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    _canvasGroup = sceneObject().GetComponent<engine::ui::CanvasGroup>();
    _canvas = sceneObject().GetComponent<engine::ui::Canvas>();
    _rectTransform = dynamic_cast<engine::ui::RectTransform*>(&transform());
    CollectNestedWindows();
    Initialize();
    if (!isActiveAtStart) Disappear(std::nullopt, std::nullopt, true);
}

void BaseWindow::Initialize() { ForceInitialize(); }

void BaseWindow::CollectNestedWindows() {
    // Every window below this one at any depth, inactive ones included; the windows on this very
    // object (this one among them) share its rectangle and are not nested in it.
    _windows.clear();
    for (IWindow* window : GetComponentsInChildren<IWindow>(true)) {
        auto* component = dynamic_cast<engine::Component*>(window);
        if (!component || &component->sceneObject() == &sceneObject()) continue;
        _windows.push_back(component->objectId());
    }
}

bool BaseWindow::AnyNestedAppearing() const {
    for (IWindow* window : Windows())
        if (window->IsAppearing()) return true;
    return false;
}

bool BaseWindow::AnyNestedDisappearing() const {
    for (IWindow* window : Windows())
        if (window->IsDisappearing()) return true;
    return false;
}

void BaseWindow::Appear(std::optional<float> delay, std::optional<float> duration) {
    ForceInitialize();
    if (_isAppearing) return;
    sceneObject().SetActive(true);
    StartRoutine(AppearCoroutine(delay, duration));
}

void BaseWindow::Disappear(std::optional<float> delay, std::optional<float> duration, bool disactivate) {
    if (_isDisappearing) return;
    ForceInitialize();
    if (!sceneObject().activeInHierarchy()) {
        DisappearAtOnce(delay, duration, disactivate);
        return;
    }
    StartRoutine(DisAppearCoroutine(delay, duration, disactivate));
}

engine::Routine BaseWindow::AppearCoroutine(std::optional<float> delay, std::optional<float> duration) {
    _isAppearing = true;
    OnPreAppear();
    SetBlocksRaycasts(true);
    for (IWindow* window : Windows()) window->Appear(delay, duration);
    co_await engine::NextFrame{};

    co_await AppearProgress();
    while (AnyNestedAppearing()) co_await engine::NextFrame{};

    SetBlocksRaycasts(true);
    _isVisible = true;
    _isAppearing = false;
    OnAppearingComplete();
}

engine::Routine BaseWindow::DisAppearCoroutine(std::optional<float> delay, std::optional<float> duration,
                                               bool disactivate) {
    _isDisappearing = true;
    OnPreDisappear();
    // Nested windows are always hidden without deactivation: the parent decides for its subtree.
    for (IWindow* window : Windows()) window->Disappear(delay, duration, false);
    SetBlocksRaycasts(false);
    co_await engine::NextFrame{};

    co_await DisappearProgress();
    while (AnyNestedDisappearing()) co_await engine::NextFrame{};

    _isDisappearing = false;
    _isVisible = false;
    OnDisappearingComplete();
    SetBlocksRaycasts(false);
    if (disactivate) sceneObject().SetActive(false);
}

void BaseWindow::DisappearAtOnce(std::optional<float> delay, std::optional<float> duration, bool disactivate) {
    _isDisappearing = true;
    OnPreDisappear();
    for (IWindow* window : Windows()) window->Disappear(delay, duration, false);
    _isDisappearing = false;
    _isVisible = false;
    OnDisappearingComplete();
    SetBlocksRaycasts(false);
    if (disactivate) sceneObject().SetActive(false);
}

engine::Routine BaseWindow::AppearProgress() { co_await engine::NextFrame{}; }

engine::Routine BaseWindow::DisappearProgress() { co_await engine::NextFrame{}; }

void BaseWindow::OnAppearingComplete() { SetActiveBlocker(false); }

void BaseWindow::OnCreate() { ForceInitialize(); }

void BaseWindow::OnStart() {
    WindowSystem* windows = Orvo::GetSystem<WindowSystem>();
    if (!windows) return;
    windows->Add(this);
    _windowSystem = windows;
}

void BaseWindow::OnDisable() {
    // Deactivation ended this window's routines; a flag left set would refuse every later show or
    // hide of the window.
    if (!sceneObject().activeInHierarchy()) {
        _isAppearing = false;
        _isDisappearing = false;
    }
}

void BaseWindow::OnDestroy() {
    // Asking the registry here could make a window system in the middle of a scene's teardown; the
    // one this window joined is the one to leave, and the registry drops dead entries anyway.
    if (!Orvo::HasInstance()) return;
    if (WindowSystem* windows = _windowSystem.Get()) windows->Remove(this);
}

}  // namespace orvo
