// Fits a camera placement made for the portrait reference screen to any screen: what the reference
// shows of a world box inside the area the interface leaves free is shown the same way, scaled
// evenly, inside the free area of the actual screen. The rotation never changes.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Application.h"

namespace house {

struct ViewPlacement {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    float orthoSize = 5;  // half the height of the view, world units
};

struct ViewFit {
    struct Box {
        glm::vec3 min{0};
        glm::vec3 max{0};
    };

    // The world box that must be in view (the board; the finished house with its garden).
    glm::vec3 boundsMin{0};
    glm::vec3 boundsMax{0};
    // Further boxes that must be in view with it: where one box would take in much empty air (a
    // roof's ridge and the garden's bushes far behind it), its parts fit tighter.
    std::vector<Box> alsoInView;

    // The placement that shows the box on `screen` (pixels) inside `free` (pixels, origin
    // bottom-left), framed as `reference` shows it on `referenceScreen` inside `referenceFree`.
    // On the reference screen with the box already inside the free area the placement is
    // `reference` unchanged; a box the reference lets reach outside its free area is first
    // shrunk (about the free area) to fit.
    ViewPlacement Fit(const ViewPlacement& reference, glm::vec2 referenceScreen, engine::Rect referenceFree,
                      glm::vec2 screen, engine::Rect free) const;
};

}  // namespace house
