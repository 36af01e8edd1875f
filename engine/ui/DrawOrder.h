// The order in which UI elements are drawn, back to front, shared by the renderer and the pointer
// router (the last element drawn at a point is the one the pointer meets first).
//
// Canvases draw by sort order (screen overlays above every camera and world canvas; among those,
// farther canvases first), equal orders in hierarchy order. Inside a canvas the hierarchy decides:
// a parent before its children, siblings in order, so later siblings and children are on top. A
// nested canvas that overrides sorting draws as a canvas of its own; a disabled canvas hides its
// branch. Only elements that are active and enabled are listed.
#pragma once

#include <vector>

namespace engine::ui {

class Canvas;
class Graphic;

struct DrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the canvas whose sort order it follows
};

class DrawOrder {
public:
    // Clears out and fills it; reuses its capacity.
    static void Collect(std::vector<DrawItem>& out);
};

}  // namespace engine::ui
