// The unset-part error.
#include "framework/ui/TemplateField.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace orvo {

// Turns the caller's own test into an error line and hands the flag back unchanged, so a caller
// may branch on it or ignore it.
bool RequireTemplateField(const engine::Component& owner, std::string_view component, std::string_view field,
                          bool isSet) {
    if (!isSet)
        engine::Log::Error("{} on '{}': the template leaves {} unset", component, owner.sceneObject().name(), field);
    return isSet;
}

}  // namespace orvo
