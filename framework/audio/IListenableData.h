// What every playable audio asset offers: its kind as an integer, its name, its clip, and the
// volume and pitch it plays at.
#pragma once

#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

namespace orvo {

class IListenableData {
public:
    virtual ~IListenableData() = default;
    virtual int Type() const = 0;
    virtual const std::string& Name() const = 0;
    virtual const std::shared_ptr<const engine::AudioClip>& Clip() const = 0;
    virtual float Volume() const = 0;
    virtual float Pitch() const = 0;
};

}  // namespace orvo
