// Which components are UI elements or canvases, answered without a failing dynamic_cast per
// component: the draw-order walk asks this of every component under every canvas on every pointer
// query, and a failed cast costs a string comparison per base class. The answer depends only on a
// component's class, so it is worked out once per class and kept.
#pragma once

namespace engine {
class Component;
}

namespace engine::ui {

class Canvas;
class Graphic;

class UiKinds {
public:
    static Graphic* AsGraphic(engine::Component* component);
    static Canvas* AsCanvas(engine::Component* component);
};

}  // namespace engine::ui
