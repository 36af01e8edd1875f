// The level's surroundings: a set of trees under one parent that can be collected, hidden and
// grown back with random delays, durations and sizes. Nothing in the game calls it on its own; a
// scene or tool prepares and shows its trees with it.
//
// What a scene provides: Settings with the tree parent (its direct children are the trees) and
// the three (min, max) ranges; FetchTrees() then collects the trees.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace house {

class Environment : public engine::Component {
public:
    struct Settings {
        glm::vec2 scaleDurationInterval{0.3f, 0.6f};  // seconds of growing, (min, max)
        glm::vec2 scaleDelayInterval{0.0f, 0.3f};     // seconds before growing starts
        glm::vec2 scaleAmountInterval{0.8f, 1.2f};    // final uniform scale
        engine::Ref<engine::Transform> treeParent;    // the trees are its direct children
    };

    Environment() = default;
    explicit Environment(Settings settings) : _settings(settings) {}
    const Settings& settings() const { return _settings; }
    void SetSettings(Settings settings) { _settings = settings; }

    const std::vector<engine::Ref<engine::Transform>>& TreeList() const { return _treeList; }

    // The tree list becomes the tree parent's direct children, in child order.
    void FetchTrees();
    // Every tree flat (local y scale 0, x and z kept) and deactivated.
    void ResetTrees();
    // Every tree, in order, activated and grown to a random uniform scale after a random delay
    // over a random duration (drawn in that order), with one flash.
    void ScaleUpTrees();

private:
    static float Draw(glm::vec2 interval);

    Settings _settings;
    std::vector<engine::Ref<engine::Transform>> _treeList;
};

}  // namespace house
