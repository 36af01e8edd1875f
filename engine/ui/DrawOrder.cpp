// Sorting canvases and walking their branches in drawing order.
#include "engine/ui/DrawOrder.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiKinds.h"

namespace engine::ui {

namespace {

struct Batch {
    Canvas* canvas;
    bool overlay;
    float distance;         // from the camera, for camera and world canvases
    std::vector<int> path;  // scene, then sibling indices from the root down
};

// Every canvas from this one up is enabled: a disabled canvas hides what is nested in it.
bool Shown(const Canvas& canvas) {
    for (const Canvas* c = &canvas; c;) {
        if (!c->enabled()) return false;
        const engine::Transform* parent = c->transform().parent();
        c = parent ? Canvas::Enclosing(*parent) : nullptr;
    }
    return true;
}

void HierarchyPath(const engine::Transform& transform, std::vector<int>& path) {
    path.clear();
    for (const engine::Transform* t = &transform; t; t = t->parent()) path.push_back(t->GetSiblingIndex());
    // The scene's place among the loaded ones (the kept objects' scene last), found without
    // copying the scene list: the renderer asks this every frame.
    const engine::Scene scene = transform.sceneObject().scene();
    int index = 0;
    const int loaded = engine::SceneManager::sceneCount();
    while (index < loaded && !(engine::SceneManager::GetSceneAt(index) == scene)) ++index;
    path.push_back(index);
    std::reverse(path.begin(), path.end());
}

void Walk(const engine::SceneObject& object, const Canvas& batch, std::vector<DrawItem>& out, Canvas* sorting) {
    if (!object.activeSelf()) return;
    for (const auto& c : object.components()) {
        if (!c->IsAlive()) continue;
        if (Canvas* canvas = UiKinds::AsCanvas(c.get()); canvas && canvas != &batch) {
            // A disabled canvas hides its branch; one that sorts itself is drawn as its own batch.
            if (!canvas->enabled() || canvas->overrideSorting()) return;
        }
    }
    for (const auto& c : object.components())
        if (Graphic* g = UiKinds::AsGraphic(c.get()); g && g->IsAlive() && g->enabled()) out.push_back({g, sorting});
    const engine::Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i)->sceneObject(), batch, out, sorting);
}

// Reused by every collection, so a steady frame allocates nothing.
std::vector<Batch>& Scratch() { return engine::ContextState<std::vector<Batch>>(); }

}  // namespace

void DrawOrder::Collect(std::vector<DrawItem>& out) {
    out.clear();
    auto& batches = Scratch();
    size_t count = 0;
    for (const auto& ref : Canvas::All()) {
        Canvas* canvas = ref.Get();
        if (!canvas || !canvas->isActiveAndEnabled() || !canvas->rectTransform()) continue;
        if (!canvas->isRootCanvas() && !canvas->overrideSorting()) continue;
        if (!Shown(*canvas)) continue;
        if (count == batches.size()) batches.emplace_back();
        Batch& b = batches[count++];
        b.canvas = canvas;
        b.overlay = canvas->isScreenOverlay();
        b.distance = b.overlay ? 0.0f : canvas->WorldToScreenPoint(canvas->transform().position()).z;
        HierarchyPath(canvas->transform(), b.path);
    }
    std::sort(batches.begin(), batches.begin() + static_cast<long>(count), [](const Batch& a, const Batch& b) {
        if (a.overlay != b.overlay) return !a.overlay;
        if (a.canvas->sortingOrder() != b.canvas->sortingOrder())
            return a.canvas->sortingOrder() < b.canvas->sortingOrder();
        if (!a.overlay && a.distance != b.distance) return a.distance > b.distance;
        return a.path < b.path;
    });
    for (size_t i = 0; i < count; ++i) {
        Canvas* canvas = batches[i].canvas;
        Walk(canvas->sceneObject(), *canvas, out, canvas);
    }
}

}  // namespace engine::ui
