// The JSON form of the transform records.
#include "framework/core/TransformData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace orvo {
namespace detail {
namespace {

// Converts placements to and from JSON, with one checked reader behind every vector and the
// rotation. It verifies the object, the field, the array length and each element before returning,
// so callers can index the result directly. Each failure raises the same message, naming the
// record and field.
std::vector<float> Floats(const nlohmann::json& json, const char* record, const char* field, size_t count) {
    auto bad = [&] {
        return std::invalid_argument(fmt::format("{}: \"{}\" needs an array of {} numbers", record, field, count));
    };
    if (!json.is_object() || !json.contains(field)) throw bad();
    const nlohmann::json& value = json.at(field);
    if (!value.is_array() || value.size() != count) throw bad();
    std::vector<float> out;
    for (const auto& element : value) {
        if (!element.is_number()) throw bad();
        out.push_back(element.get<float>());
    }
    return out;
}

}  // namespace

nlohmann::json Vec3ToJson(glm::vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

glm::vec3 Vec3FromJson(const nlohmann::json& json, const char* record, const char* field) {
    auto f = Floats(json, record, field, 3);
    return {f[0], f[1], f[2]};
}

}  // namespace detail

void to_json(nlohmann::json& json, const TransformData& data) {
    const glm::quat& r = data.rotation;
    json = {{"position", detail::Vec3ToJson(data.position)},
            {"rotation", nlohmann::json::array({r.x, r.y, r.z, r.w})},
            {"scale", detail::Vec3ToJson(data.scale)}};
}

// Fields are assigned as they are read, so a throw on "scale" leaves the new position and rotation
// already in data.
void from_json(const nlohmann::json& json, TransformData& data) {
    data.position = detail::Vec3FromJson(json, "TransformData", "position");
    auto r = detail::Floats(json, "TransformData", "rotation", 4);
    // The file keeps w last while the glm constructor takes it first: [0, 0, 0, 1] becomes quat(1,
    // 0, 0, 0), no rotation.
    data.rotation = glm::quat(r[3], r[0], r[1], r[2]);
    data.scale = detail::Vec3FromJson(json, "TransformData", "scale");
}

}  // namespace orvo
