// The sink a backend provides for sound: the engine hands it voices (a clip playing at a volume and
// pitch) and steers them; the device mixes them to the speaker. A new platform implements this
// interface, usually by deriving from MixingAudioDevice and calling its Mix from the platform's
// audio callback, and installs it with Audio::SetDevice at start-up.
//
// Every call comes from the main thread. A device whose output runs on another thread guards its
// voices itself (MixingAudioDevice does).
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// 0 names no voice; a device never hands out the same id twice.
using VoiceId = uint32_t;

// How one voice plays. Volume is the final linear gain (the source's volume already multiplied by
// its mixer groups); pitch scales the playback rate, so 2 plays twice as fast, an octave up, and a
// negative pitch plays backwards from the end; pan runs from -1 (left) to 1 (right).
struct VoiceSettings {
    float volume = 1;
    float pitch = 1;
    float pan = 0;
    bool loop = false;
    bool operator==(const VoiceSettings&) const = default;
};

struct VoiceState {
    bool active = false;  // started and neither finished nor stopped (paused voices are active)
    bool paused = false;
    double time = 0;  // seconds into the clip
    VoiceSettings settings;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts clip from its beginning (its end for a negative pitch); 0 when the device cannot.
    virtual VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) = 0;
    // The calls below do nothing for a voice that has finished or was never started.
    virtual void StopVoice(VoiceId voice) = 0;
    virtual void SetVoicePaused(VoiceId voice, bool paused) = 0;
    virtual void SetVoiceSettings(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual void SetVoiceTime(VoiceId voice, double seconds) = 0;
    virtual VoiceState GetVoiceState(VoiceId voice) const = 0;

    // Called once a frame with the real seconds that passed. A device that plays on its own clock
    // (a sound card pulling samples) ignores it; the null device mixes that much sound.
    virtual void Advance(double /*seconds*/) {}
};

}  // namespace engine
