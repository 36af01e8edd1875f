// Routes pointers to UI elements. The input layer reports each pointer's down and up (pixels,
// origin bottom-left); the router finds the top-most element under the point that takes pointer
// hits and tells the receivers on it or above it (see PointerHandlers.h). A click is a down and an
// up over the same click receiver.
//
// An element takes a pointer hit when it is active and enabled, its raycast-target switch is on,
// its canvas is shown and every canvas group above it blocks raycasts. Interactability does not
// decide hits: a non-interactable button still catches the pointer and ignores it, so nothing
// beneath it is pressed either.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace engine::ui {

class Canvas;
class Graphic;

struct RaycastResult {
    Graphic* graphic = nullptr;  // null: no element at the point
    Canvas* canvas = nullptr;
    float depth = 0;  // distance along the view (0 for overlays)
    explicit operator bool() const { return graphic != nullptr; }
};

class EventSystem {
public:
    static void PointerDown(int pointerId, glm::vec2 screenPosition);
    static void PointerUp(int pointerId, glm::vec2 screenPosition);
    // True between a PointerDown and its PointerUp.
    static bool IsPointerDown(int pointerId);

    // Whether an element under the point would receive a pointer there.
    static bool IsPointerOverUI(glm::vec2 screenPoint);
    // The element that would receive a pointer at the point.
    static RaycastResult Raycast(glm::vec2 screenPoint);
    // Every element under the point that takes pointer hits, top-most first.
    static void RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& out);

    // Forgets every pointer that is down, without notifying anyone.
    static void Reset();
};

}  // namespace engine::ui
