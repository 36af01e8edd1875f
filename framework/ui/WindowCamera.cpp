// The UI camera lookup for camera-drawn windows.
#include "framework/ui/WindowCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Find.h"

namespace orvo {

engine::Camera* WindowCamera::Find() {
    engine::SceneObject* object = engine::FindWithTag(TAG);
    return object ? object->GetComponent<engine::Camera>() : nullptr;
}

}  // namespace orvo
