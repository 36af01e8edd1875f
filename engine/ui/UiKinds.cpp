// The per-class cache behind UiKinds: a short list keyed by the class's type_info, searched
// linearly (a program has a few dozen component classes).
#include "engine/ui/UiKinds.h"

#include <deque>
#include <typeinfo>

#include "engine/core/Context.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

namespace {
struct Kind {
    const std::type_info* type;
    bool graphic;
    bool canvas;
};

const Kind& KindOf(engine::Component* c) {
    // A deque: entries stay where they are while more classes are met.
    auto& kinds = engine::ContextState<std::deque<Kind>>();
    const std::type_info* type = &typeid(*c);
    for (const Kind& k : kinds)
        if (k.type == type) return k;
    kinds.push_back({type, dynamic_cast<Graphic*>(c) != nullptr, dynamic_cast<Canvas*>(c) != nullptr});
    return kinds.back();
}
}  // namespace

Graphic* UiKinds::AsGraphic(engine::Component* c) {
    return c && KindOf(c).graphic ? static_cast<Graphic*>(c) : nullptr;
}

Canvas* UiKinds::AsCanvas(engine::Component* c) { return c && KindOf(c).canvas ? static_cast<Canvas*>(c) : nullptr; }

}  // namespace engine::ui
