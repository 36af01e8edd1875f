// Captures a transform's placement into the value records, in world or local terms.
#pragma once

#include "framework/core/TransformData.h"
#include "framework/core/TransformDataWithDirection.h"
#include "framework/core/TransformDataWithDirections.h"

namespace engine {
class Transform;
}

namespace orvo {

class TransformExtentions {
public:
    // World position and rotation, local scale.
    static TransformData GetTransformData(const engine::Transform& t);
    // Local position, rotation and scale.
    static TransformData GetLocalTransformData(const engine::Transform& t);
    // World position and rotation, world (lossy) scale.
    static TransformData GetTransformDataWithLossyScale(const engine::Transform& t);

    // The same, with the forward ray from the captured position. The local form's direction is
    // the local rotation's forward, in the parent's space like the rest of that record.
    static TransformDataWithDirection GetTransformDataWithDirection(const engine::Transform& t);
    static TransformDataWithDirection GetLocalTransformDataWithDirection(const engine::Transform& t);
    static TransformDataWithDirection GetTransformDataWithLossyScaleWithDirection(const engine::Transform& t);

    // The same, with the up, right and forward axes (in the parent's space for the local form).
    static TransformDataWithDirections GetTransformDataWithDirections(const engine::Transform& t);
    static TransformDataWithDirections GetLocalTransformDataWithDirections(const engine::Transform& t);
    static TransformDataWithDirections GetTransformDataWithLossyScaleWithDirections(const engine::Transform& t);
};

}  // namespace orvo
