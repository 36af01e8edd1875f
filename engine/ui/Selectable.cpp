// Interactability of a control.
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

// Combines three conditions on each call without caching, so a group's change counts at the next
// query.
bool Selectable::IsInteractable() const {
    return _interactable && isActiveAndEnabled() && CanvasGroup::Effective(sceneObject()).interactable;
}

}  // namespace engine::ui
