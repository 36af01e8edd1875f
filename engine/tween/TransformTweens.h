// Shortcuts that tween a transform. The transform is each tween's target: KillByTarget(transform)
// stops them, and a destroyed transform kills them without being touched. Euler angles are degrees.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace engine::tween {

Tween Move(Transform& transform, glm::vec3 end, float duration);       // world position
Tween LocalMove(Transform& transform, glm::vec3 end, float duration);  // position in the parent
// One world axis; the other two stay as they are (other tweens may move them meanwhile).
Tween MoveX(Transform& transform, float end, float duration);
Tween MoveY(Transform& transform, float end, float duration);
Tween MoveZ(Transform& transform, float end, float duration);

// Turn to a rotation by the shortest way, never more than half a turn.
Tween Rotate(Transform& transform, glm::vec3 endEulerDegrees, float duration);
Tween RotateQuaternion(Transform& transform, glm::quat end, float duration);
Tween LocalRotate(Transform& transform, glm::vec3 endEulerDegrees, float duration);
Tween LocalRotateQuaternion(Transform& transform, glm::quat end, float duration);

// Local scale.
Tween Scale(Transform& transform, float end, float duration);
Tween Scale(Transform& transform, glm::vec3 end, float duration);

// Kicks the local scale by punch and lets it swing back: vibrato swings over the duration, the
// swings past the start (away from punch) reach elasticity (0..1) of the kick, and it dies down
// to exactly its start scale at the end.
Tween PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Jolts the local position about where it was: vibrato jolts over the duration, each within
// strength (per axis) of the start and turned from the opposite of the previous one by up to
// randomness degrees (0..180); fadeOut makes them shrink towards the end. Ends exactly at the start.
Tween ShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakePosition(Transform& transform, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);

}  // namespace engine::tween
