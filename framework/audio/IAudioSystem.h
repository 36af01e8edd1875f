// An audio system routes everything it plays through one mixer group.
#pragma once

#include <memory>

namespace engine {
class AudioMixerGroup;
}

namespace orvo {

class IAudioSystem {
public:
    virtual ~IAudioSystem() = default;
    virtual const std::shared_ptr<engine::AudioMixerGroup>& AudioMixerGroup() const = 0;
};

}  // namespace orvo
