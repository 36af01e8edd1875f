// A named bus sources play through (sound effects, music): its volume and mute apply to every
// source routed to it and to every group below it, so the player's sound switch or a music fade
// is one field on one group.
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioMixerGroup {
public:
    explicit AudioMixerGroup(std::string groupName, float groupVolume = 1,
                             std::shared_ptr<AudioMixerGroup> parent = nullptr);

    std::string name;
    float volume = 1;  // linear gain; negative values count as 0
    bool mute = false;

    const std::shared_ptr<AudioMixerGroup>& parent() const { return _parent; }
    // Throws std::invalid_argument when the group would end up below itself.
    void SetParent(std::shared_ptr<AudioMixerGroup> parent);

    // The product of the volumes from this group up to the top; 0 when any of them is muted.
    float EffectiveVolume() const;

private:
    std::shared_ptr<AudioMixerGroup> _parent;
};

}  // namespace engine
