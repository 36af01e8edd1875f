// The effect a particle graphic draws.
#include "engine/ui/ParticleGraphic.h"

#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneObject.h"

namespace engine::ui {

ParticleEffect* ParticleGraphic::effect() const { return GetComponent<ParticleEffect>(); }

}  // namespace engine::ui
