// Where camera-drawn windows get their camera: the first active object tagged "UICamera" and its
// engine::Camera. The one place to change when the camera system takes over this lookup.
#pragma once

namespace engine {
class Camera;
}

namespace orvo {

class WindowCamera {
public:
    static constexpr const char* TAG = "UICamera";
    // The UI camera, or none when no active object with the tag carries a camera.
    static engine::Camera* Find();
};

}  // namespace orvo
