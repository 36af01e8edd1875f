// Nested group state: alpha products and flag conjunctions up the hierarchy.
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace engine::ui {

// NaN is tested first because std::clamp would return it unchanged, and it would then spread
// through the products in Effective.
void CanvasGroup::SetAlpha(float alpha) { _alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }

// Walks from the object to the root; alphas 0.5 here and 0.5 on the parent give 0.25.
CanvasGroup::State CanvasGroup::Effective(const engine::SceneObject& object) {
    State state;
    for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->sceneObject().components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            // A disabled group is skipped whole, so its ignore-parents flag does not end the walk
            // either.
            if (!group || !group->IsAlive() || !group->enabled()) continue;
            state.alpha *= group->_alpha;
            state.interactable = state.interactable && group->_interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->_blocksRaycasts;
            stop = stop || group->_ignoreParentGroups;
        }
        // Tested after the component loop, so other groups on this same object still count.
        if (stop) break;
    }
    return state;
}

}  // namespace engine::ui
