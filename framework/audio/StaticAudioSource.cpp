// Making the object of a static audio source.
#include "framework/audio/StaticAudioSource.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/CameraSystem.h"
#include "framework/core/Orvo.h"

namespace orvo::detail {

// Builds a new scene object carrying an audio source, under the main camera when there is one, and
// returns a raw pointer that StaticAudioSource holds in a Ref.
engine::AudioSource* MakeStaticAudioSource(const std::string& objectName,
                                           const std::shared_ptr<engine::AudioMixerGroup>& group) {
    engine::Camera* camera = Orvo::GetSystem<CameraSystem>()->MainCamera();
    engine::SceneObject* object = engine::SceneObject::Create(objectName, camera ? &camera->transform() : nullptr);
    // With no camera as parent the object would go away with its scene.
    if (!camera) engine::KeepAcrossScenes(object);
    object->transform().SetLocalPosition({0, 0, 0});
    auto* source = object->AddComponent<engine::AudioSource>();
    source->mixerGroup = group;
    source->playOnStart = false;
    return source;
}

}  // namespace orvo::detail
