// Fades and gates a whole branch of UI at once: its alpha multiplies the alpha of every element
// below it, and its two flags switch off interaction and pointer hits below it. Groups nest: alphas
// multiply and flags combine with AND, up to the first group that ignores its parents.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class CanvasGroup : public engine::Component {
public:
    float alpha() const { return _alpha; }
    void SetAlpha(float alpha);  // clamped to 0..1
    // Off: buttons, toggles and other controls below do not react, though they still catch the
    // pointer (nothing beneath them receives it).
    bool interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    // Off: the elements below are not hit by the pointer at all; it reaches what lies beneath.
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    // On: the groups above this one have no say over the elements below it.
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // What the enabled groups on object and above it say together.
    static State Effective(const engine::SceneObject& object);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine::ui
