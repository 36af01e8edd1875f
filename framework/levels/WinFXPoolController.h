// Pools the particle effect played where a level is won.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/render/ParticleEffect.h"
#include "engine/scene/Template.h"
#include "framework/levels/BaseInGamePoolController.h"

namespace orvo {

class WinFXPoolController : public BaseInGamePoolController<engine::ParticleEffect> {
public:
    // A pooled copy of the win effect at this place, or null when the template has no effect.
    engine::ParticleEffect* SetWinFx(glm::vec3 position, glm::quat rotation) {
        return Spawn<engine::ParticleEffect>(winFxPrefab, position, rotation);
    }

    // Scene data: a template whose root carries a ParticleEffect.
    engine::Template winFxPrefab;
};

}  // namespace orvo
