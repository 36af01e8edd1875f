// Hit test and the pop's animation.
#include "examples/pop/Bubble.h"

#include <array>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "framework/core/CameraSystem.h"
#include "framework/core/Orvo.h"

namespace pop {
namespace {

// The spots the bubble hops between, on the ground plane the camera looks down at.
constexpr std::array<glm::vec3, 4> SPOTS{glm::vec3{0, 0, 0}, glm::vec3{-1.5f, 0, 2}, glm::vec3{1.5f, 0, -2},
                                         glm::vec3{1, 0, 2.5f}};

}  // namespace

bool Bubble::IsUnder(glm::vec2 screenPoint) const {
    engine::Camera* camera = orvo::Orvo::GetSystem<orvo::CameraSystem>()->MainCamera();
    if (!camera) return false;
    const glm::vec3 centre = camera->WorldToScreenPoint(transform().position());
    return glm::distance(glm::vec2(centre), screenPoint) <= TOUCH_RADIUS;
}

void Bubble::Pop() {
    ++_pops;
    StartRoutine(PopAndHop());
}

// guide: routine
engine::Routine Bubble::PopAndHop() {
    // guide: tween
    engine::tween::PunchScale(transform(), glm::vec3(0.4f), HOP_SECONDS);
    // guide: end tween
    co_await engine::Seconds{HOP_SECONDS};
    const glm::vec3 next = SPOTS[static_cast<size_t>(_pops) % SPOTS.size()];
    co_await engine::tween::Move(transform(), next, HOP_SECONDS).Completion();
}
// guide: end routine

}  // namespace pop
