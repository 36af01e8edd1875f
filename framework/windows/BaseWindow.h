// Base component of every window: caches its canvas group, canvas, rectangle and nested windows,
// and runs the two-phase show and hide routines around the hooks derived windows fill in.
//
//   class ShopWindow : public orvo::BaseWindow {
//   protected:
//       void OnPreAppear() override { /* reset the content */ }
//       engine::Routine AppearProgress() override { /* the window's own animation */ co_return; }
//   };
//
// Show and hide routines are owned by the window and run independently of each other; each guards
// only against a second routine of its own kind. Both end when the window's object is deactivated.
#pragma once

#include <optional>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/windows/IWindow.h"

namespace orvo {

class WindowSystem;

// IWindow is a virtual base so that a window may also take on a narrower window contract
// (IHandTutorial) without holding two IWindow parts.
class BaseWindow : public engine::Component, public virtual IWindow {
public:
    // Scene data. A window that is not active at start hides itself, deactivating its object, as
    // soon as it initialises.
    bool isActiveAtStart = true;
    engine::ui::RenderMode cameraRenderMode = engine::ui::RenderMode::ScreenSpaceOverlay;
    // Covers the window while it is busy; switched off at the end of every show routine.
    engine::Ref<engine::SceneObject> blocker;

    // IWindow
    engine::ui::RenderMode CameraRenderMode() const override { return cameraRenderMode; }
    bool IsInitialized() const override { return _isInitialized; }
    bool IsVisible() const override { return _isVisible; }
    bool IsAppearing() const override { return _isAppearing; }
    bool IsDisappearing() const override { return _isDisappearing; }
    engine::ui::CanvasGroup* CanvasGroup() const override { return _canvasGroup.Get(); }
    engine::ui::Canvas* Canvas() const override { return _canvas.Get(); }
    engine::ui::RectTransform* RectTransform() const override { return _rectTransform; }
    std::vector<IWindow*> Windows() const override;
    void SetActive(bool isActive = true) override;
    void SetInteractible(bool isInteractible = true) override;
    void Appear(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) override;
    void Disappear(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt,
                   bool disactivate = false) override;

    // Caches the parts and gathers the nested windows once; later calls do nothing.
    void ForceInitialize();
    void SetBlocksRaycasts(bool blocksRaycasts = true);
    // Switches the blocker, when there is one.
    void SetActiveBlocker(bool activate);

    // Engine hooks: initialise on creation, register with the window system on the first run,
    // leave it on destruction. Derived windows that override them call these.
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Called once, from ForceInitialize after the parts are cached. Overrides call the base.
    virtual void Initialize();

protected:
    // First step of the show routine, run inside the Appear call.
    virtual void OnPreAppear() {}
    // The window's own show animation; the show routine waits for its end. One frame in the base.
    virtual engine::Routine AppearProgress();
    // Last step of the show routine; the base switches the blocker off.
    virtual void OnAppearingComplete();
    virtual void OnPreDisappear() {}
    // The window's own hide animation; one frame in the base, which changes neither the canvas
    // group's alpha nor the active flag: a window that should vanish fades itself here, or is
    // hidden with Disappear(..., true).
    virtual engine::Routine DisappearProgress();
    virtual void OnDisappearingComplete() {}

private:
    engine::Routine AppearCoroutine(std::optional<float> delay, std::optional<float> duration);
    engine::Routine DisAppearCoroutine(std::optional<float> delay, std::optional<float> duration, bool disactivate);
    // A window whose object is inactive in the hierarchy cannot run a routine; it is out of sight
    // already, so its hide is carried out at once, without the animation.
    void DisappearAtOnce(std::optional<float> delay, std::optional<float> duration, bool disactivate);
    void CollectNestedWindows();
    bool AnyNestedAppearing() const;
    bool AnyNestedDisappearing() const;

    bool _isInitialized = false;
    bool _isVisible = false;
    bool _isAppearing = false;
    bool _isDisappearing = false;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::ui::RectTransform* _rectTransform = nullptr;  // the own transform: lives as long as the window
    // The system this window registered with, to leave it on destruction without making one.
    engine::Ref<WindowSystem> _windowSystem;
    // Nested windows by object id, so one destroyed on its own drops out instead of dangling.
    std::vector<engine::ObjectId> _windows;
};

}  // namespace orvo
