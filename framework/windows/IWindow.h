// The contract every window fulfils: its state flags, its UI parts, its nested windows and the two
// routines that show and hide it. Windows are scene components (BaseWindow and its derivatives);
// the window system and parent windows keep them by object id, so a destroyed window drops out.
#pragma once

#include <optional>
#include <vector>

#include "engine/ui/Canvas.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

namespace orvo {

class IWindow {
public:
    virtual ~IWindow() = default;

    // How the window's canvas is drawn: over the screen, in front of the UI camera, or in the world.
    virtual engine::ui::RenderMode CameraRenderMode() const = 0;
    // The window has cached its parts.
    virtual bool IsInitialized() const = 0;
    // The last show routine finished and no hide routine has finished since.
    virtual bool IsVisible() const = 0;
    virtual bool IsAppearing() const = 0;
    virtual bool IsDisappearing() const = 0;
    virtual engine::ui::CanvasGroup* CanvasGroup() const = 0;
    virtual engine::ui::Canvas* Canvas() const = 0;
    virtual engine::ui::RectTransform* RectTransform() const = 0;
    // The live nested windows, in hierarchy order.
    virtual std::vector<IWindow*> Windows() const = 0;

    virtual void SetActive(bool isActive = true) = 0;
    virtual void SetInteractible(bool isInteractible = true) = 0;
    // Starts the show routine. Delay and duration are handed to the nested windows; what they mean
    // is each window's own animation's business.
    virtual void Appear(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) = 0;
    // Starts the hide routine; disactivate deactivates the window's object at its end.
    virtual void Disappear(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt,
                           bool disactivate = false) = 0;
};

}  // namespace orvo
