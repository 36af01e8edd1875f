// The JSON form of a placement with its ray.
#include "framework/core/TransformDataWithDirection.h"

#include <nlohmann/json.hpp>

namespace orvo {

// Stores the ray beside the placement fields in one flat object, leaving the shared fields to the
// TransformData conversion.
void to_json(nlohmann::json& json, const TransformDataWithDirection& data) {
    // Must come first: it assigns the whole object, which would drop keys added earlier.
    to_json(json, data.transformData);
    json["origin"] = detail::Vec3ToJson(data.ray.origin);
    json["direction"] = detail::Vec3ToJson(data.ray.direction);
}

void from_json(const nlohmann::json& json, TransformDataWithDirection& data) {
    from_json(json, data.transformData);
    data.ray.origin = detail::Vec3FromJson(json, "TransformDataWithDirection", "origin");
    data.ray.direction = detail::Vec3FromJson(json, "TransformDataWithDirection", "direction");
}

}  // namespace orvo
