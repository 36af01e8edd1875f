// The mixing every device shares: a table of voices summed into one interleaved float buffer at
// the output's rate, with pitch as a resampling step (linear interpolation), volume, pan and loop.
// Not thread-safe: MixingAudioDevice guards it for devices whose callback runs on another thread.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioMixer {
public:
    static constexpr size_t DefaultMaxVoices = 64;

    // channels is 1 or 2; a mono clip plays on both channels of a stereo output, a stereo clip is
    // averaged into a mono output.
    AudioMixer(int sampleRate, int channels, size_t maxVoices = DefaultMaxVoices);

    // 0 (and a warning) when maxVoices are already playing or the clip is null.
    VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
    void Stop(VoiceId voice);
    void SetPaused(VoiceId voice, bool paused);
    void SetSettings(VoiceId voice, const VoiceSettings& settings);
    void SetTime(VoiceId voice, double seconds);
    VoiceState State(VoiceId voice) const;

    // Writes frames × channels samples to out: the sum of every unpaused voice, clamped to [-1, 1].
    // Voices that reach their end are dropped. Allocates nothing.
    void Mix(float* out, size_t frames);

    int sampleRate() const { return _sampleRate; }
    int channels() const { return _channels; }
    size_t voiceCount() const { return _voices.size(); }

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        double position = 0;  // in clip frames
        bool paused = false;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    // Adds the voice into out; false once it has reached its end.
    bool MixVoice(Voice& voice, float* out, size_t frames) const;

    int _sampleRate;
    int _channels;
    size_t _maxVoices;
    VoiceId _nextId = 1;
    std::vector<Voice> _voices;
};

}  // namespace engine
