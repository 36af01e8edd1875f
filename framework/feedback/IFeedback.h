// What every feedback bubble offers to be set up before it is shown. A bubble is a window as well
// (its class derives from BaseWindow): show it with orvo::Show(bubble).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace orvo {

class IFeedback {
public:
    virtual ~IFeedback() = default;
    // Seconds of the whole wobble.
    virtual float Duration() const = 0;
    virtual void SetDuration(float duration) = 0;
    // The size the bubble grows to.
    virtual float Scale() const = 0;
    virtual void SetScale(float scale) = 0;
    // Degrees each wobble swings to, either way.
    virtual float RotationAngle() const = 0;
    virtual void SetRotationAngle(float angle) = 0;
    virtual int RotationRepeat() const = 0;
    virtual void SetRotationRepeat(int repeat) = 0;
    // Where the bubble shows, a point of the interface's world.
    virtual glm::vec3 AppearPosition() const = 0;
    virtual void SetAppearPosition(glm::vec3 position) = 0;
    // How far the bubble drifts as it fades out.
    virtual glm::vec2 DisappearAncOffset() const = 0;
    virtual void SetDisappearAncOffset(glm::vec2 offset) = 0;
    // Drifting and fading out (true) or shrinking away (false).
    virtual bool HasFadeOffDisappear() const = 0;
    virtual void SetHasFadeOffDisappear(bool fade) = 0;
};

}  // namespace orvo
