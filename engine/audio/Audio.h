// The audio service: which device the sources play through. Until a backend installs its own, a
// NullAudioDevice mixes silently, so every sound call works headless. The frame loop advances the
// device by real time, not game time: sounds keep their pitch and length while the game is slowed
// or paused by the time scale (a pause menu still clicks).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioListener;
class AudioSource;

class Audio {
public:
    static AudioDevice& Device();
    // Replaces the device; null installs a fresh NullAudioDevice. Voices on the old device end with
    // it, and sources forget them.
    static void SetDevice(std::shared_ptr<AudioDevice> device);
    // Changes whenever the device is replaced, so a source can tell its voice ids went stale.
    static uint64_t deviceGeneration();
    // Called by the frame loop's audio phase with the frame's real delta: every enabled source
    // hands its field changes to the device first, then the device plays that much time.
    static void Advance(double seconds);

    // Enabled sources, so their field changes reach the device before it mixes; AudioSource adds
    // itself when enabled and removes itself when disabled.
    static void AddSource(AudioSource* source);
    static void RemoveSource(AudioSource* source);

    // The listener positional sources are measured against; none when no listener is enabled (or
    // the last one was destroyed).
    static AudioListener* Listener();
    static void SetListener(AudioListener* listener);
};

}  // namespace engine
