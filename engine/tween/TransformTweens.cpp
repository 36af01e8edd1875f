// Transform shortcuts: plain values through ToTarget, and the two drivers that make a shape of
// their own (punch and shake) rather than going from a start to an end.
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {
namespace {

// Builds tweens that animate a transform's position, rotation or scale. Plain moves, turns and
// scalings give ToTarget an end value with a getter and a setter. The punch and shake drivers
// instead store the start value in Capture and write start plus a computed offset in Apply, so
// Capture has to run first. Both drivers look the transform up through a Ref on each call and
// return false when it is gone.
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

template <int Axis>
Tween MoveAxis(Transform& transform, float end, float duration) {
    return ToTarget(
        transform, end, duration, [](const Transform& t) { return t.position()[Axis]; },
        [](Transform& t, float v) {
            // The position is read afresh on each write and only one component replaced, so tweens
            // on the other axes keep what they wrote.
            glm::vec3 p = t.position();
            p[Axis] = v;
            t.SetPosition(p);
        });
}

class PunchScaleDriver final : public Driver {
public:
    // A vibrato below 1 counts as one swing. With elasticity held to 0..1, the swing away from
    // punch never outgrows the one towards it.
    PunchScaleDriver(Transform& transform, glm::vec3 punch, int vibrato, float elasticity)
        : _transform(&transform),
          _punch(punch),
          _vibrato(static_cast<float>(std::max(vibrato, 1))),
          _elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {}

    bool Capture() override {
        Transform* t = _transform.Get();
        if (!t) return false;
        _start = t->localScale();
        return true;
    }
    bool Apply(float e) override {
        Transform* t = _transform.Get();
        if (!t) return false;
        // Progress beyond 0..1, as back and elastic curves give, also writes the plain start
        // scale.
        if (e <= 0 || e >= 1) {
            t->SetLocalScale(_start);  // exactly the start at both ends
            return true;
        }
        // A whole number of sine periods fits the duration, and 1 - e shrinks them linearly. With
        // vibrato 10 and elasticity 0.5, e = 0.025 is the first crest at 0.975 of punch, and e =
        // 0.075 the first trough at -0.5 * 0.925 = -0.4625 of it.
        const float swing = std::sin(kTwoPi * _vibrato * e);
        const float reach = swing >= 0 ? swing : swing * _elasticity;
        t->SetLocalScale(_start + _punch * ((1 - e) * reach));
        return true;
    }

private:
    Ref<Transform> _transform;
    glm::vec3 _punch;
    float _vibrato;
    float _elasticity;
    glm::vec3 _start{1};
};

// The jolts are drawn when the shake is made, so replaying a part of it (a yoyo loop, a sequence
// rewinding) shows the same path.
class ShakePositionDriver final : public Driver {
public:
    // Lays out the whole path up front as a zero offset, one point per jolt and a closing zero;
    // Apply only interpolates between the points.
    ShakePositionDriver(Transform& transform, glm::vec3 strength, int vibrato, float randomness, bool fadeOut)
        : _transform(&transform) {
        const int n = std::max(vibrato, 1);
        // 1 for an axis that has strength, 0 for one that has none. Masking before normalizing
        // keeps a flat shake at full length instead of losing the part that pointed along an
        // unused axis.
        const glm::vec3 mask(strength.x != 0, strength.y != 0, strength.z != 0);
        const float spread = glm::radians(std::clamp(randomness, 0.0f, 180.0f));
        // The generator is shared through the manager, so each shake made moves it on and the
        // order of creation affects the paths.
        std::minstd_rand& random = TweenManager::Get().Random();
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        // Picks a height z and an angle evenly; bands of equal height on a sphere have equal area,
        // so no direction is favoured.
        auto randomDirection = [&] {
            const float z = unit(random);
            const float phi = unit(random) * std::numbers::pi_v<float>;
            const float r = std::sqrt(std::max(0.0f, 1 - z * z));
            return glm::vec3(r * std::cos(phi), r * std::sin(phi), z);
        };
        auto masked = [&](glm::vec3 d) {
            d *= mask;
            const float length = glm::length(d);
            // A direction that vanishes under the mask stays zero rather than being divided by
            // almost nothing. With zero strength on all axes every point is zero and the transform
            // stays put.
            return length > 1e-6f ? d / length : glm::vec3(0);
        };
        _points.reserve(static_cast<size_t>(n) + 2);
        _points.push_back(glm::vec3(0));
        glm::vec3 direction = masked(randomDirection());
        for (int k = 0; k < n; ++k) {
            if (k > 0) {
                // Roughly back the other way, turned by a random angle within the spread.
                glm::vec3 axis = glm::cross(direction, randomDirection());
                // The cross product vanishes when the two directions are parallel or one is zero.
                // Fixed axes stand in then, because normalizing a zero vector gives NaN.
                if (glm::length(axis) < 1e-4f) axis = glm::cross(direction, glm::vec3(0, 0, 1));
                if (glm::length(axis) < 1e-4f) axis = glm::vec3(1, 0, 0);
                // Randomness 90 turns the reversed direction by -90 to 90 degrees; randomness 0
                // gives an exact reversal.
                const glm::quat turn = glm::angleAxis(unit(random) * spread, glm::normalize(axis));
                // Masked again because the turn can bring back a component on an axis without
                // strength.
                direction = masked(turn * -direction);
            }
            // With 10 jolts the first keeps its full strength and the last a tenth of it.
            const float fade = fadeOut ? static_cast<float>(n - k) / static_cast<float>(n) : 1.0f;
            _points.push_back(direction * strength * fade);
        }
        _points.push_back(glm::vec3(0));
    }

    bool Capture() override {
        Transform* t = _transform.Get();
        if (!t) return false;
        _start = t->localPosition();
        return true;
    }
    bool Apply(float e) override {
        Transform* t = _transform.Get();
        if (!t) return false;
        // Besides landing exactly on the start, this keeps x from being negative or past the last
        // point in the index arithmetic below.
        if (e <= 0 || e >= 1) {
            t->SetLocalPosition(_start);
            return true;
        }
        const size_t segments = _points.size() - 1;
        const float x = e * static_cast<float>(segments);
        // 10 jolts make 12 points and 11 segments: e = 0.5 gives x = 5.5, halfway from point 5 to
        // point 6. The limit keeps k + 1 inside the list if x rounds up to the segment count.
        const size_t k = std::min(static_cast<size_t>(x), segments - 1);
        const float u = x - static_cast<float>(k);
        t->SetLocalPosition(_start + glm::mix(_points[k], _points[k + 1], u));
        return true;
    }

private:
    Ref<Transform> _transform;
    std::vector<glm::vec3> _points;  // offsets from the start; the first and last are zero
    glm::vec3 _start{0};
};

}  // namespace

Tween Move(Transform& transform, glm::vec3 end, float duration) {
    return ToTarget(
        transform, end, duration, [](const Transform& t) { return t.position(); },
        [](Transform& t, glm::vec3 v) { t.SetPosition(v); });
}

Tween LocalMove(Transform& transform, glm::vec3 end, float duration) {
    return ToTarget(
        transform, end, duration, [](const Transform& t) { return t.localPosition(); },
        [](Transform& t, glm::vec3 v) { t.SetLocalPosition(v); });
}

Tween MoveX(Transform& transform, float end, float duration) { return MoveAxis<0>(transform, end, duration); }
Tween MoveY(Transform& transform, float end, float duration) { return MoveAxis<1>(transform, end, duration); }
Tween MoveZ(Transform& transform, float end, float duration) { return MoveAxis<2>(transform, end, duration); }

// The angles become one quaternion first, so only the final orientation counts and not the number
// of turns: 350 degrees from 0 goes 10 degrees backwards.
Tween Rotate(Transform& transform, glm::vec3 endEulerDegrees, float duration) {
    return RotateQuaternion(transform, QuatFromEuler(endEulerDegrees), duration);
}

// The end is brought to unit length once here, so the caller's quaternion may have another length.
Tween RotateQuaternion(Transform& transform, glm::quat end, float duration) {
    return ToTarget(
        transform, glm::normalize(end), duration, [](const Transform& t) { return t.rotation(); },
        [](Transform& t, glm::quat q) { t.SetRotation(q); });
}

Tween LocalRotate(Transform& transform, glm::vec3 endEulerDegrees, float duration) {
    return LocalRotateQuaternion(transform, QuatFromEuler(endEulerDegrees), duration);
}

Tween LocalRotateQuaternion(Transform& transform, glm::quat end, float duration) {
    return ToTarget(
        transform, glm::normalize(end), duration, [](const Transform& t) { return t.localRotation(); },
        [](Transform& t, glm::quat q) { t.SetLocalRotation(q); });
}

Tween Scale(Transform& transform, float end, float duration) { return Scale(transform, glm::vec3(end), duration); }

Tween Scale(Transform& transform, glm::vec3 end, float duration) {
    return ToTarget(
        transform, end, duration, [](const Transform& t) { return t.localScale(); },
        [](Transform& t, glm::vec3 v) { t.SetLocalScale(v); });
}

Tween PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    // Linear replaces the default ease given to new tweens, which would bunch the swings together;
    // the driver already shapes its own decay.
    return detail::MakeTween<PunchScaleDriver>(&transform, duration, transform, punch, vibrato, elasticity)
        .SetEase(Ease::Linear);
}

Tween ShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    // With linear progress each segment between two points takes the same time.
    return detail::MakeTween<ShakePositionDriver>(&transform, duration, transform, strength, vibrato, randomness,
                                                  fadeOut)
        .SetEase(Ease::Linear);
}

Tween ShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakePosition(transform, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

}  // namespace engine::tween
