// Collecting, hiding and growing the surroundings' trees.
#include "game/presentation/Environment.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"

namespace house {

// Grows the trees in steps that share _treeList: FetchTrees fills it with the direct children of
// treeParent, ResetTrees flattens and hides them, and ScaleUpTrees shows them and tweens them up.
// FetchTrees has to run first, because the other two do nothing on an empty list.
float Environment::Draw(glm::vec2 interval) { return engine::Random::Range(interval.x, interval.y); }

void Environment::FetchTrees() {
    _treeList.clear();
    engine::Transform* parent = _settings.treeParent.Get();
    // The list is already cleared, so a missing parent leaves no trees rather than the previous
    // ones.
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) _treeList.emplace_back(parent->GetChild(i));
}

void Environment::ResetTrees() {
    for (const engine::Ref<engine::Transform>& ref : _treeList)
        if (engine::Transform* tree = ref.Get()) {
            glm::vec3 scale = tree->localScale();
            // Only the height is flattened; x and z keep their scale.
            scale.y = 0;
            tree->SetLocalScale(scale);
            tree->sceneObject().SetActive(false);
        }
}

void Environment::ScaleUpTrees() {
    for (const engine::Ref<engine::Transform>& ref : _treeList) {
        engine::Transform* tree = ref.Get();
        if (!tree) continue;
        tree->sceneObject().SetActive(true);
        // Drawn inside the loop, so each tree gets its own size, delay and duration.
        const float scale = Draw(_settings.scaleAmountInterval);
        const float delay = Draw(_settings.scaleDelayInterval);
        const float duration = Draw(_settings.scaleDurationInterval);
        engine::tween::Scale(*tree, scale, duration)
            .SetDelay(delay)
            .SetEase(engine::tween::Ease::Flash, engine::tween::EaseParams{.flashes = 1});
    }
}

}  // namespace house
