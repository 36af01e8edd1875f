// Playback settings of a scene sound source, copied into its audio source when a SoundComponent
// is made; positional by default.
#pragma once

#include "framework/audio/IAudioableData.h"
#include "framework/audio/ThreeDSoundSettings.h"

namespace orvo {

class AudioableData : public IAudioableData {
public:
    int priority = 128;
    float volume = 1;
    float pitch = 1;
    float stereoPan = 0;
    float spatialBlend = 1;
    float reverbZoneMix = 1;
    ThreeDSoundSettings threeDSoundSettings;

    int Priority() const override { return priority; }
    float Volume() const override { return volume; }
    float Pitch() const override { return pitch; }
    float StereoPan() const override { return stereoPan; }
    float SpatialBlend() const override { return spatialBlend; }
    float ReverbZoneMix() const override { return reverbZoneMix; }
    const orvo::ThreeDSoundSettings& GetThreeDSoundSettings() const override { return threeDSoundSettings; }
};

}  // namespace orvo
