// Camera lookup by tag and conversions between the main and interface cameras.
#include "framework/core/CameraSystem.h"

#include "engine/core/Log.h"
#include "engine/scene/Find.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace orvo {

// Finds cameras by tag and keeps them in weak references shared by the lookups, the point
// conversion and the shake. A search runs only while the reference is empty; a missing object or
// one without a camera leaves it empty, so the next call searches again.
engine::Camera* CameraSystem::Find(engine::Ref<engine::Camera>& cache, const char* tag) {
    if (engine::Camera* cached = cache.Get()) return cached;
    engine::SceneObject* tagged = engine::FindWithTag(tag);
    cache = tagged ? tagged->GetComponent<engine::Camera>() : nullptr;
    return cache.Get();
}

engine::Camera* CameraSystem::MainCamera() { return Find(mainCamera, MAIN_CAMERA_TAG); }
engine::Camera* CameraSystem::UICamera() { return Find(uiCamera, UI_CAMERA_TAG); }

glm::vec3 CameraSystem::FromMainWorldPointToUIWorldPoint(glm::vec3 position) {
    engine::Camera* main = MainCamera();
    engine::Camera* ui = UICamera();
    if (!main || !ui) {
        engine::Log::Warning("FromMainWorldPointToUIWorldPoint needs cameras tagged {} and {}.", MAIN_CAMERA_TAG,
                             UI_CAMERA_TAG);
        return position;
    }
    // The screen point carries the depth along with the pixel position, which is what lets the
    // second camera turn it back into a world point.
    return ui->ScreenToWorldPoint(main->WorldToScreenPoint(position));
}

void CameraSystem::Shake(engine::Camera* camera, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut) {
    if (!camera) camera = MainCamera();
    if (!camera) return;
    engine::Transform& transform = camera->transform();
    // Tweens of the camera itself (its size) as well as those moving it.
    engine::tween::KillByTarget(*camera, true);
    engine::tween::KillByTarget(transform, true);
    // Read after the kills: with an earlier shake still running, the pose would otherwise include
    // its momentary offset, and the camera would be put back there.
    glm::vec3 position = transform.position();
    glm::quat rotation = transform.rotation();
    // Held weakly because the camera can be destroyed with its scene before the shake completes.
    engine::Ref<engine::Transform> target(&transform);
    engine::tween::ShakePosition(transform, duration, strength, vibrato, randomness, fadeOut)
        .OnComplete([target, position, rotation] {
            if (engine::Transform* t = target.Get()) t->SetPositionAndRotation(position, rotation);
        });
}

}  // namespace orvo
