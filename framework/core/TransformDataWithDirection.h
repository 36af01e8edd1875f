// A captured placement with the ray it faces along: origin and direction.
#pragma once

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "framework/core/TransformData.h"

namespace orvo {

struct TransformDataWithDirection {
    struct Ray {
        glm::vec3 origin{0};
        glm::vec3 direction{0, 0, 1};
        bool operator==(const Ray&) const = default;
    };

    TransformData transformData;
    Ray ray;

    TransformDataWithDirection() = default;
    TransformDataWithDirection(TransformData data, Ray r) : transformData(data), ray(r) {}
    // The ray starts at the placement's position and points along forward (kept as given).
    TransformDataWithDirection(TransformData data, glm::vec3 forward)
        : transformData(data), ray{data.position, forward} {}
    TransformDataWithDirection(glm::vec3 position, glm::quat rotation, glm::vec3 scale, glm::vec3 forward)
        : TransformDataWithDirection(TransformData{position, rotation, scale}, forward) {}

    bool operator==(const TransformDataWithDirection&) const = default;
};

// JSON: the TransformData fields, "origin" and "direction".
void to_json(nlohmann::json& json, const TransformDataWithDirection& data);
void from_json(const nlohmann::json& json, TransformDataWithDirection& data);

}  // namespace orvo
