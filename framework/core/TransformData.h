// A captured placement: position, rotation and scale, as a plain copyable value that configuration
// data can hold (JSON: {"position": [x, y, z], "rotation": [x, y, z, w], "scale": [x, y, z]}).
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

namespace orvo {

struct TransformData {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};

    glm::vec3 Position() const { return position; }
    glm::quat Rotation() const { return rotation; }
    glm::vec3 Scale() const { return scale; }

    bool operator==(const TransformData&) const = default;
};

void to_json(nlohmann::json& json, const TransformData& data);
// A missing field or one of the wrong length is an std::invalid_argument naming it.
void from_json(const nlohmann::json& json, TransformData& data);

namespace detail {
// The shared pieces of the transform records' JSON form.
nlohmann::json Vec3ToJson(glm::vec3 v);
glm::vec3 Vec3FromJson(const nlohmann::json& json, const char* record, const char* field);
}  // namespace detail

}  // namespace orvo
