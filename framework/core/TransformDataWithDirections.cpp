// The JSON form of a placement with its axes.
#include "framework/core/TransformDataWithDirections.h"

#include <nlohmann/json.hpp>

namespace orvo {

// Stores the three axes as given beside the placement fields in one flat object; reading takes
// them back without deriving them from the rotation.
void to_json(nlohmann::json& json, const TransformDataWithDirections& data) {
    // Has to precede the axes, since it replaces everything json held.
    to_json(json, data.transformData);
    json["up"] = detail::Vec3ToJson(data.up);
    json["right"] = detail::Vec3ToJson(data.right);
    json["forward"] = detail::Vec3ToJson(data.forward);
}

void from_json(const nlohmann::json& json, TransformDataWithDirections& data) {
    // An error in a shared field is reported under "TransformData", not this record's name.
    from_json(json, data.transformData);
    data.up = detail::Vec3FromJson(json, "TransformDataWithDirections", "up");
    data.right = detail::Vec3FromJson(json, "TransformDataWithDirections", "right");
    data.forward = detail::Vec3FromJson(json, "TransformDataWithDirections", "forward");
}

}  // namespace orvo
