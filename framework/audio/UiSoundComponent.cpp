// The click sound of a UI element.
#include "framework/audio/UiSoundComponent.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/audio/SoundSystem.h"
#include "framework/core/Orvo.h"

namespace orvo {

void UiSoundComponent::OnPointerClick(const engine::ui::PointerEventData& /*eventData*/) {
    if (!sound) {
        engine::Log::Warning("Sound has not been assigned to the {}", sceneObject().name());
        return;
    }
    Orvo::GetSystem<SoundSystem>()->PlayUI(&*sound);
}

}  // namespace orvo
