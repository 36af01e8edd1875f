// The 300 boxes and the rays the physics benchmark casts, and the plain flat slab scan it compares
// our ray casts with: shared with the test that holds our nearest hits to the scan's, ray by ray.
#pragma once

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Transform.h"

namespace bench {

constexpr int kFieldBoxes = 300;
constexpr float kFieldRayLength = 1000;

struct BoxPose {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 size;
};

// A 20 × 15 grid on the ground, 1.5 apart, of varied sizes, every third turned about y and every
// seventh tilted.
inline std::vector<BoxPose> FieldPoses() {
    std::vector<BoxPose> poses;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> size(0.6f, 1.2f), angle(0, 90);
    for (int i = 0; i < kFieldBoxes; ++i) {
        glm::vec3 euler{i % 7 == 0 ? angle(random) : 0, i % 3 == 0 ? angle(random) : 0, 0};
        poses.push_back({{static_cast<float>(i % 20) * 1.5f, 0, static_cast<float>(i / 20) * 1.5f},
                         engine::QuatFromEuler(euler),
                         {size(random), size(random), size(random)}});
    }
    return poses;
}

// Picks: rays from a camera above and in front of the field down onto it. Across: rays skimming
// along a row of boxes, meeting a dozen or more. Probes: door-sized boxes dropped among them.
struct FieldQueries {
    std::vector<engine::Ray> picks, across;
    std::vector<BoxPose> probes;
};

inline FieldQueries MakeFieldQueries() {
    FieldQueries q;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(0, 28.5f), z(0, 21), tilt(-0.3f, 0.3f), turn(0, 90);
    for (int i = 0; i < 64; ++i) {
        const glm::vec3 target{x(random), 0, z(random)};
        const glm::vec3 eye{14, 25, -15};
        q.picks.emplace_back(eye, target - eye);
        const float row = static_cast<float>(i % 15);
        q.across.emplace_back(glm::vec3(-5, tilt(random), row * 1.5f + tilt(random)),
                              glm::vec3(1, 0, tilt(random) * 0.05f));
        q.probes.push_back({target, engine::QuatFromEuler({0, turn(random), 0}), {2, 1, 0.5f}});
    }
    return q;
}

// The plainest exact ray cast: every box as {centre, unit axes, half extents} in one array, the
// three slabs intersected for each. A ray starting inside a box does not hit it, as in ours.
class FlatSlabScan {
public:
    struct Box {
        glm::vec3 center;
        glm::vec3 axis[3];
        float half[3];
    };
    struct Hit {
        int index = -1;
        float distance = std::numeric_limits<float>::infinity();
    };

    void Add(const BoxPose& pose) {
        Box box{pose.position, {}, {pose.size.x * 0.5f, pose.size.y * 0.5f, pose.size.z * 0.5f}};
        const glm::mat3 turn = glm::mat3_cast(pose.rotation);
        for (int i = 0; i < 3; ++i) box.axis[i] = turn[i];
        _boxes.push_back(box);
    }
    // A collider's world box as it stands; its edges must be at right angles (no shear).
    void Add(const engine::BoxCollider& collider) {
        const engine::OrientedBox world = collider.worldBox();
        Box box{world.center(), {}, {}};
        for (int i = 0; i < 3; ++i) {
            box.half[i] = glm::length(world.halfAxis(i));
            box.axis[i] = box.half[i] > 0 ? world.halfAxis(i) / box.half[i] : glm::vec3(0);
        }
        _boxes.push_back(box);
    }
    const std::vector<Box>& boxes() const { return _boxes; }

    Hit Nearest(const engine::Ray& ray, float maxDistance) const {
        Hit best;
        best.distance = maxDistance;
        for (size_t b = 0; b < _boxes.size(); ++b) {
            float distance;
            if (Enters(_boxes[b], ray.origin(), ray.direction(), distance) && distance < best.distance)
                best = {static_cast<int>(b), distance};
        }
        if (best.index < 0) best.distance = std::numeric_limits<float>::infinity();
        return best;
    }

private:
    static bool Enters(const Box& box, glm::vec3 origin, glm::vec3 direction, float& distance) {
        float near = -std::numeric_limits<float>::infinity(), far = std::numeric_limits<float>::infinity();
        const glm::vec3 toCenter = box.center - origin;
        for (int i = 0; i < 3; ++i) {
            const float e = glm::dot(box.axis[i], toCenter), f = glm::dot(box.axis[i], direction);
            if (std::abs(f) > 1e-12f) {
                float t1 = (e - box.half[i]) / f, t2 = (e + box.half[i]) / f;
                if (t1 > t2) std::swap(t1, t2);
                near = std::max(near, t1);
                far = std::min(far, t2);
                if (near > far) return false;
            } else if (std::abs(e) > box.half[i]) {
                return false;  // parallel to the slab and outside it
            }
        }
        if (near < 0) return false;
        distance = near;
        return true;
    }

    std::vector<Box> _boxes;
};

}  // namespace bench
