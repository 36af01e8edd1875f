// Placement capture.
#include "framework/core/TransformExtentions.h"

#include "engine/scene/Transform.h"

namespace orvo {
namespace {

// Reads a transform once into a plain record, then derives directions from that record rather than
// from the transform. Three base captures choose between world and local values, and the other
// captures pass one of them to a shared helper. The directions therefore follow whichever rotation
// was captured.
constexpr glm::vec3 UP{0, 1, 0};
constexpr glm::vec3 RIGHT{1, 0, 0};
constexpr glm::vec3 FORWARD{0, 0, 1};

TransformDataWithDirection WithDirection(const TransformData& data) {
    // A quarter turn about +y takes (0, 0, 1) to (1, 0, 0). The constructor starts the ray at
    // data.position.
    return TransformDataWithDirection(data, data.rotation * FORWARD);
}

TransformDataWithDirections WithDirections(const TransformData& data) {
    // The order must match the struct's fields, up, right, forward; all are vec3, so a swap would
    // still compile.
    return {data, data.rotation * UP, data.rotation * RIGHT, data.rotation * FORWARD};
}

}  // namespace

TransformData TransformExtentions::GetTransformData(const engine::Transform& t) {
    // Mixes spaces: under a parent scaled by 2, an unscaled child still records scale 1.
    return {t.position(), t.rotation(), t.localScale()};
}

TransformData TransformExtentions::GetLocalTransformData(const engine::Transform& t) {
    return {t.localPosition(), t.localRotation(), t.localScale()};
}

TransformData TransformExtentions::GetTransformDataWithLossyScale(const engine::Transform& t) {
    return {t.position(), t.rotation(), t.lossyScale()};
}

TransformDataWithDirection TransformExtentions::GetTransformDataWithDirection(const engine::Transform& t) {
    return WithDirection(GetTransformData(t));
}

TransformDataWithDirection TransformExtentions::GetLocalTransformDataWithDirection(const engine::Transform& t) {
    return WithDirection(GetLocalTransformData(t));
}

TransformDataWithDirection TransformExtentions::GetTransformDataWithLossyScaleWithDirection(
    const engine::Transform& t) {
    return WithDirection(GetTransformDataWithLossyScale(t));
}

TransformDataWithDirections TransformExtentions::GetTransformDataWithDirections(const engine::Transform& t) {
    return WithDirections(GetTransformData(t));
}

TransformDataWithDirections TransformExtentions::GetLocalTransformDataWithDirections(const engine::Transform& t) {
    return WithDirections(GetLocalTransformData(t));
}

TransformDataWithDirections TransformExtentions::GetTransformDataWithLossyScaleWithDirections(
    const engine::Transform& t) {
    return WithDirections(GetTransformDataWithLossyScale(t));
}

}  // namespace orvo
