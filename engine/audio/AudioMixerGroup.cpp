// Mixer group chains.
#include "engine/audio/AudioMixerGroup.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string groupName, float groupVolume, std::shared_ptr<AudioMixerGroup> parent)
    : name(std::move(groupName)), volume(groupVolume) {
    SetParent(std::move(parent));
}

void AudioMixerGroup::SetParent(std::shared_ptr<AudioMixerGroup> parent) {
    // Walks up from the proposed parent before anything is assigned, so a refused call leaves the
    // old parent in place. Keeping the chain free of loops is what lets this walk and
    // EffectiveVolume end. A null parent makes the group a top one.
    for (const AudioMixerGroup* g = parent.get(); g; g = g->_parent.get())
        if (g == this)
            throw std::invalid_argument(fmt::format(
                "Mixer group '{}' cannot be placed under '{}': it would be its own parent.", name, parent->name));
    _parent = std::move(parent);
}

float AudioMixerGroup::EffectiveVolume() const {
    float gain = 1;
    for (const AudioMixerGroup* g = this; g; g = g->_parent.get()) {
        if (g->mute) return 0;
        // Volumes of 0.5 here and 0.8 in the parent give 0.4.
        gain *= std::max(0.0f, g->volume);
    }
    return gain;
}

}  // namespace engine
