// The main and interface cameras, found by their tags ("MAINCamera", "UICamera") and cached; a
// cached camera that has been destroyed (with its scene) is found again on the next use.
#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "framework/core/BaseSystem.h"

namespace orvo {

class CameraSystem : public BaseSystem<CameraSystem> {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MAINCamera";
    static constexpr const char* UI_CAMERA_TAG = "UICamera";

    engine::Camera* MainCamera();
    engine::Camera* UICamera();

    // The point of the interface camera's world that shows over a point of the main camera's
    // world: the same screen position at the same depth. Without both cameras, the point itself.
    glm::vec3 FromMainWorldPointToUIWorldPoint(glm::vec3 position);

    // Shakes a camera's position (the main camera when none is given) and puts it back where it
    // stood when the shake ends. Running tweens of that camera are finished first.
    void Shake(engine::Camera* camera, float duration, float strength, int vibrato, float randomness, bool fadeOut);

private:
    static engine::Camera* Find(engine::Ref<engine::Camera>& cache, const char* tag);

    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Camera> mainCamera;
};

}  // namespace orvo
