// How a positional sound fades with distance from the listener and spreads in space.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/audio/RolloffCurve.h"

namespace orvo {

struct ThreeDSoundSettings {
    float dopplerLevel = 1;
    float spread = 0;
    engine::AudioRolloffMode volumeRolloff = engine::AudioRolloffMode::Custom;
    float distanceMin = 1;
    float distanceMax = 500;
    engine::RolloffCurve distanceCurve;  // full gain at the minimum distance, silence at the maximum

    float DopplerLevel() const { return dopplerLevel; }
    float Spread() const { return spread; }
    engine::AudioRolloffMode VolumeRolloff() const { return volumeRolloff; }
    float DistanceMin() const { return distanceMin; }
    float DistanceMax() const { return distanceMax; }
    const engine::RolloffCurve& DistanceCurve() const { return distanceCurve; }
};

}  // namespace orvo
