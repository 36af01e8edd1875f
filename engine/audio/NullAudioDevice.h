// The device of the headless backend and the default until a backend installs one: it mixes like
// a real device but into a buffer nobody hears, as fast as the frame loop advances it, and keeps a
// log of every voice started, so tests and bots can ask what played, when, and what still plays.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/MixingAudioDevice.h"

namespace engine {

struct PlayedVoice {
    VoiceId voice = 0;
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;  // as started
    int64_t frame = 0;       // Time::frameCount() when it started
    double time = 0;         // the device's clock when it started (seconds of output mixed so far)
};

class NullAudioDevice : public MixingAudioDevice {
public:
    explicit NullAudioDevice(int sampleRate = 48000, int channels = 2, size_t maxVoices = AudioMixer::DefaultMaxVoices);

    VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
    // Mixes the sound of that many seconds; fractions of a sample carry over to the next call.
    void Advance(double seconds) override;

    // Seconds of output mixed so far.
    double clock() const { return static_cast<double>(_mixedFrames) / sampleRate(); }
    const std::vector<PlayedVoice>& played() const { return _played; }
    // How many voices of this clip were started.
    int PlayCount(const AudioClip* clip) const;
    void ClearLog() { _played.clear(); }
    // The last block of samples the latest Advance mixed (interleaved, at most one second), and the
    // largest magnitude over everything that Advance mixed.
    std::span<const float> lastBlock() const { return _block; }
    float lastPeak() const { return _lastPeak; }

private:
    std::vector<float> _block;
    std::vector<PlayedVoice> _played;
    float _lastPeak = 0;
    int64_t _mixedFrames = 0;
    double _carry = 0;  // output frames owed but not yet mixed
};

}  // namespace engine
