// Base of the pooled feedback bubbles: a window that pops up where it is placed, wobbles, and then
// drifts up while fading (or shrinks away), after which it returns to its pool by itself.
//
// The show, with the defaults (duration 0.25 s, five swings of 30°, so each swing s = 0.05 s):
//   0.00–0.25 s  the content grows from 0 to `scale` (out-back)
//   0.10–0.125 s the first swing, to the angle (s / 2)
//   0.25–0.50 s  the swings, back and forth (s each)
//   0.25–1.00 s  the drift by `disappearAncOffset` and the fade (s × swings + 0.5 s)
// Without the fade, the content turns back (s / 2) and shrinks to nothing (0.25 s, in-back) after
// the swings instead. With fewer than two swings, s is the whole duration. Each showing swings to
// a random side first.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/ObjectPool.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "framework/feedback/IFeedback.h"
#include "framework/windows/BaseWindow.h"

namespace orvo {

class BaseFeedback : public BaseWindow, public IFeedback, public engine::IPoolable {
public:
    static constexpr float GROW_SECONDS = 0.25f;
    static constexpr float FIRST_SWING_DELAY = 0.1f;
    static constexpr float SHRINK_SECONDS = 0.25f;
    static constexpr float DRIFT_EXTRA_SECONDS = 0.5f;

    // Template data: the bubble's visual, which is scaled, turned and tweened.
    engine::Ref<engine::ui::RectTransform> content;
    float duration = 0.25f;
    float scale = 1;
    float rotationAngle = 30;
    int rotationRepeat = 5;
    glm::vec3 appearPosition{0};
    glm::vec2 appearAncPosition{0};
    glm::vec2 disappearAncOffset{0, 50};
    bool hasFadeOffDisappear = true;

    glm::vec2 disappearAncPosition() const { return appearAncPosition + disappearAncOffset; }
    // The time of one swing.
    float SwingSeconds() const { return duration / static_cast<float>(rotationRepeat >= 2 ? rotationRepeat : 1); }

    // IFeedback
    float Duration() const override { return duration; }
    void SetDuration(float value) override { duration = value; }
    float Scale() const override { return scale; }
    void SetScale(float value) override { scale = value; }
    float RotationAngle() const override { return rotationAngle; }
    void SetRotationAngle(float value) override { rotationAngle = value; }
    int RotationRepeat() const override { return rotationRepeat; }
    void SetRotationRepeat(int value) override { rotationRepeat = value; }
    glm::vec3 AppearPosition() const override { return appearPosition; }
    void SetAppearPosition(glm::vec3 value) override { appearPosition = value; }
    glm::vec2 DisappearAncOffset() const override { return disappearAncOffset; }
    void SetDisappearAncOffset(glm::vec2 value) override { disappearAncOffset = value; }
    bool HasFadeOffDisappear() const override { return hasFadeOffDisappear; }
    void SetHasFadeOffDisappear(bool value) override { hasFadeOffDisappear = value; }

    // The base initialisation, then the defaults.
    void Initialize() override;
    // A copy handed out or taken back by the pool starts from the defaults with no tween running.
    void OnSpawn() override;
    void OnDespawn() override;

protected:
    // Overrides call the base: the canvas group opaque, the content at scale zero and upright.
    virtual void SetDefaults();
    void OnPreAppear() override;
    engine::Routine AppearProgress() override;
    // Back to the pool at once; the base's hook is not run.
    void OnAppearingComplete() override;

private:
    void StopContentTweens();
    engine::tween::Sequence BuildAppearSequence(engine::ui::RectTransform& visual) const;
};

}  // namespace orvo
