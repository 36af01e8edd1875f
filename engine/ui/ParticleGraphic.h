// Draws the particle effect on its own object in the user interface instead of in the world:
// in the UI's draw order, on its canvas, in the canvas's units (sizes and speeds of the effect's
// emission are canvas units, the emitter stands at the rectangle's pivot). Confetti over a
// window is an effect with one of these beside it. It takes no touches.
#pragma once

#include "engine/ui/Graphic.h"

namespace engine {
class ParticleEffect;
}

namespace engine::ui {

class ParticleGraphic : public Graphic {
public:
    ParticleGraphic() { SetRaycastTarget(false); }

    // The effect on the same object, or none.
    ParticleEffect* effect() const;
};

}  // namespace engine::ui
