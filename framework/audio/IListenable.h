// Something that plays on an audio source of its own.
#pragma once

namespace engine {
class AudioSource;
}

namespace orvo {

class IListenable {
public:
    virtual ~IListenable() = default;
    virtual engine::AudioSource* AudioSource() const = 0;
};

}  // namespace orvo
