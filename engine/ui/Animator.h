// A small animation player: clips of key poses (anchored position and uniform scale) of one
// rectangle, started by a trigger's name and played at a speed, looping or once. Poses between
// two keys are blended linearly; a clip drawn with enough keys reads as a smooth path.
//
//   auto* animator = hand.AddComponent<engine::ui::Animator>();
//   animator->AddClip({.trigger = "Hand", .target = &RectOf(hand), .keys = {{0, {0, 0}}, {1, {100, 0}}}});
//   animator->SetTrigger("Hand");
//   animator->SetSpeed(2);   // a one-second clip now plays in half a second
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {

class RectTransform;

class Animator : public engine::Component {
public:
    struct Key {
        float time = 0;  // seconds from the clip's start at speed 1; keys in rising order
        glm::vec2 position{0};
        float scale = 1;
    };
    struct Clip {
        std::string trigger;
        engine::Ref<RectTransform> target;
        std::vector<Key> keys;
        bool loop = true;
    };

    // A clip with no keys, keys out of order or no target is refused with an error logged.
    void AddClip(Clip clip);
    // Starts the clip of that trigger from its first key; an unknown trigger logs a warning and
    // leaves what plays as it is.
    void SetTrigger(const std::string& trigger);
    float speed() const { return _speed; }
    // Negative speeds are taken as 0 (the pose holds).
    void SetSpeed(float speed);
    // Back to the defaults: nothing plays, speed 1, every clip's target at its clip's first key.
    void Rebind();

    bool IsPlaying() const { return _playing >= 0; }
    // The trigger of the clip playing, empty when none.
    std::string PlayingTrigger() const;
    // Seconds into the playing clip at speed 1.
    float ClipTime() const { return _time; }

    void OnUpdate() override;

private:
    static void Pose(const Clip& clip, float time);

    std::vector<Clip> _clips;
    int _playing = -1;
    float _time = 0;
    float _speed = 1;
};

}  // namespace engine::ui
