// Pointer hits in drawing order and the down / up / click notifications.
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {

namespace {

struct Press {
    int pointerId = 0;
    glm::vec2 pressPosition{0};
    engine::Ref<engine::SceneObject> upTarget;
    engine::Ref<engine::SceneObject> clickTarget;
    engine::Ref<engine::SceneObject> pressObject;
};

struct State {
    std::vector<Press> presses;
    std::vector<DrawItem> drawList;  // reused by every hit test
};

State& S() { return engine::ContextState<State>(); }

std::vector<Press>::iterator FindPress(int pointerId) {
    auto& presses = S().presses;
    return std::find_if(presses.begin(), presses.end(), [&](const Press& p) { return p.pointerId == pointerId; });
}

template <class Handler>
bool HasReceiver(const engine::SceneObject& object) {
    for (const auto& c : object.components())
        if (c->IsAlive() && dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The first object from this one up that has an active, enabled receiver of the kind.
template <class Handler>
engine::SceneObject* FindReceiver(engine::SceneObject* object) {
    for (engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (HasReceiver<Handler>(t->sceneObject())) return &t->sceneObject();
    return nullptr;
}

// Calls every receiver of the kind on the object; receivers that a call destroys or disables are
// skipped.
template <class Handler, class Call>
void Notify(engine::SceneObject* object, Call call) {
    if (!object || !object->IsAlive()) return;
    std::vector<engine::Ref<engine::Component>> receivers;
    for (const auto& c : object->components())
        if (c->IsAlive() && dynamic_cast<Handler*>(c.get())) receivers.emplace_back(c.get());
    for (auto& ref : receivers) {
        engine::Component* c = ref.Get();
        if (c && c->isActiveAndEnabled()) call(*dynamic_cast<Handler*>(c));
    }
}

engine::SceneObject* HitObject(glm::vec2 point) {
    RaycastResult hit = EventSystem::Raycast(point);
    return hit ? &hit.graphic->sceneObject() : nullptr;
}

// Walks the draw list top-most first and hands each element that takes the hit to found; stops
// when found returns false. The ray is made once per canvas, not once per element.
template <class Found>
void Hits(glm::vec2 point, Found found) {
    Canvas::ForceUpdateCanvases();
    auto& list = S().drawList;
    DrawOrder::Collect(list);
    const Canvas* rayCanvas = nullptr;
    bool hasRay = false, overlay = false;
    glm::vec3 origin{0}, direction{0};
    for (size_t i = list.size(); i-- > 0;) {
        const DrawItem& item = list[i];
        if (!item.graphic->raycastTarget()) continue;
        if (item.canvas != rayCanvas) {
            rayCanvas = item.canvas;
            hasRay = rayCanvas->ScreenPointToRay(point, origin, direction);
            overlay = rayCanvas->isScreenOverlay();
        }
        float depth = 0;
        if (!hasRay || !item.graphic->HitTestRay(origin, direction, overlay, &depth)) continue;
        if (!CanvasGroup::Effective(item.graphic->sceneObject()).blocksRaycasts) continue;
        if (!found(RaycastResult{item.graphic, item.canvas, depth})) return;
    }
}

}  // namespace

void EventSystem::RaycastAll(glm::vec2 point, std::vector<RaycastResult>& out) {
    out.clear();
    Hits(point, [&](const RaycastResult& hit) {
        out.push_back(hit);
        return true;
    });
}

RaycastResult EventSystem::Raycast(glm::vec2 point) {
    RaycastResult top;
    Hits(point, [&](const RaycastResult& hit) {
        top = hit;
        return false;
    });
    return top;
}

bool EventSystem::IsPointerOverUI(glm::vec2 point) { return static_cast<bool>(Raycast(point)); }

bool EventSystem::IsPointerDown(int pointerId) { return FindPress(pointerId) != S().presses.end(); }

void EventSystem::PointerDown(int pointerId, glm::vec2 position) {
    // A pointer reported down twice lost its up somewhere: end the old press, without a click.
    if (auto it = FindPress(pointerId); it != S().presses.end()) {
        Press old = *it;
        S().presses.erase(it);
        PointerEventData data{pointerId, position, old.pressPosition, {}, old.pressObject};
        Notify<IPointerUpHandler>(old.upTarget.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }

    engine::SceneObject* hit = HitObject(position);
    engine::SceneObject* down = FindReceiver<IPointerDownHandler>(hit);
    engine::SceneObject* click = FindReceiver<IPointerClickHandler>(hit);
    Press press{pointerId, position, FindReceiver<IPointerUpHandler>(hit), click, click ? click : down};
    S().presses.push_back(press);

    PointerEventData data{pointerId, position, position, hit, press.pressObject};
    Notify<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::PointerUp(int pointerId, glm::vec2 position) {
    auto it = FindPress(pointerId);
    if (it == S().presses.end()) return;  // an up without a down (it began before the router listened)
    Press press = *it;
    S().presses.erase(it);

    engine::SceneObject* hit = HitObject(position);
    engine::Ref<engine::SceneObject> clickNow = FindReceiver<IPointerClickHandler>(hit);
    PointerEventData data{pointerId, position, press.pressPosition, hit, press.pressObject};
    Notify<IPointerUpHandler>(press.upTarget.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });

    engine::SceneObject* pressed = press.clickTarget.Get();
    if (pressed && clickNow.Get() == pressed)
        Notify<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

void EventSystem::Reset() { S().presses.clear(); }

}  // namespace engine::ui
