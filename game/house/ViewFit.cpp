// The view fitting: the box's outline across the view, its place in the reference's free area,
// and the same place, scaled evenly, in the actual free area.
#include "game/house/ViewFit.h"

#include <algorithm>
#include <array>
#include <limits>

namespace house {
namespace {

struct Span {
    glm::vec2 min{std::numeric_limits<float>::max()};
    glm::vec2 max{std::numeric_limits<float>::lowest()};
    glm::vec2 Size() const { return max - min; }
    glm::vec2 Centre() const { return (min + max) / 2.0f; }
};

// The box's outline across the view, in world units along the camera's right and up axes
// measured from `origin`: an orthographic view does not depend on the distance.
Span Outline(const ViewFit& fit, const glm::quat& rotation, glm::vec3 origin) {
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    Span span;
    const auto add = [&](glm::vec3 low, glm::vec3 high) {
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 p((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                              (corner & 4) ? high.z : low.z);
            const glm::vec2 v(glm::dot(p - origin, right), glm::dot(p - origin, up));
            span.min = glm::min(span.min, v);
            span.max = glm::max(span.max, v);
        }
    };
    add(fit.boundsMin, fit.boundsMax);
    for (const ViewFit::Box& box : fit.alsoInView) add(box.min, box.max);
    return span;
}

glm::vec2 Centre(const engine::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

}  // namespace

ViewPlacement ViewFit::Fit(const ViewPlacement& reference, glm::vec2 referenceScreen, engine::Rect referenceFree,
                           glm::vec2 screen, engine::Rect free) const {
    if (!(reference.orthoSize > 0) || !(referenceScreen.y > 0) || !(screen.x > 0) || !(screen.y > 0) ||
        !(referenceFree.width > 0) || !(referenceFree.height > 0) || !(free.width > 0) || !(free.height > 0))
        return reference;
    const Span world = Outline(*this, reference.rotation, reference.position);
    const glm::vec2 size = glm::max(world.Size(), glm::vec2(1e-4f));

    // The box on the reference screen, in pixels, and shrunk into the reference free area.
    const float referencePixels = referenceScreen.y / (2 * reference.orthoSize);
    const glm::vec2 referenceCentre = referenceScreen / 2.0f + world.Centre() * referencePixels;
    const float shrink = std::min(
        {1.0f, referenceFree.width / (size.x * referencePixels), referenceFree.height / (size.y * referencePixels)});
    const glm::vec2 shown = size * referencePixels * shrink;
    const glm::vec2 freeMin(referenceFree.x, referenceFree.y);
    const glm::vec2 freeMax = freeMin + glm::vec2(referenceFree.width, referenceFree.height);
    const glm::vec2 shownCentre = glm::clamp(referenceCentre, freeMin + shown / 2.0f, freeMax - shown / 2.0f);

    // The same place in the actual free area, scaled evenly so the whole reference free area fits.
    const float scale = std::min(free.width / referenceFree.width, free.height / referenceFree.height);
    const glm::vec2 centre = Centre(free) + (shownCentre - Centre(referenceFree)) * scale;
    const float pixels = referencePixels * shrink * scale;

    ViewPlacement placed = reference;
    placed.orthoSize = screen.y / (2 * pixels);
    const glm::vec2 shift = world.Centre() - (centre - screen / 2.0f) / pixels;
    placed.position += reference.rotation * glm::vec3(shift.x, shift.y, 0);
    return placed;
}

}  // namespace house
