// A captured placement with its three axes: up, right and forward.
#pragma once

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "framework/core/TransformData.h"

namespace orvo {

struct TransformDataWithDirections {
    TransformData transformData;
    glm::vec3 up{0, 1, 0};
    glm::vec3 right{1, 0, 0};
    glm::vec3 forward{0, 0, 1};

    bool operator==(const TransformDataWithDirections&) const = default;
};

// JSON: the TransformData fields, "up", "right" and "forward".
void to_json(nlohmann::json& json, const TransformDataWithDirections& data);
void from_json(const nlohmann::json& json, TransformDataWithDirections& data);

}  // namespace orvo
