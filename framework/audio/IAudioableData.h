// The playback settings a scene sound source takes from its data.
#pragma once

namespace orvo {

struct ThreeDSoundSettings;

class IAudioableData {
public:
    virtual ~IAudioableData() = default;
    virtual int Priority() const = 0;
    virtual float Volume() const = 0;
    virtual float Pitch() const = 0;
    virtual float StereoPan() const = 0;
    virtual float SpatialBlend() const = 0;
    virtual float ReverbZoneMix() const = 0;
    virtual const orvo::ThreeDSoundSettings& GetThreeDSoundSettings() const = 0;
};

}  // namespace orvo
