// An audio device built on the shared mixer: every voice call is forwarded under a lock, and Mix
// fills the platform's output buffer. A backend derives from it, opens its output at the mixer's
// rate and channel count, and calls Mix from its audio callback (which may run on another thread).
#pragma once

#include <mutex>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class MixingAudioDevice : public AudioDevice {
public:
    MixingAudioDevice(int sampleRate, int channels, size_t maxVoices = AudioMixer::DefaultMaxVoices);

    VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
    void StopVoice(VoiceId voice) override;
    void SetVoicePaused(VoiceId voice, bool paused) override;
    void SetVoiceSettings(VoiceId voice, const VoiceSettings& settings) override;
    void SetVoiceTime(VoiceId voice, double seconds) override;
    VoiceState GetVoiceState(VoiceId voice) const override;

    // Fills out with frames × channels() samples of everything playing.
    void Mix(float* out, size_t frames);

    int sampleRate() const { return _mixer.sampleRate(); }
    int channels() const { return _mixer.channels(); }
    size_t voiceCount() const;

private:
    mutable std::mutex _mutex;
    AudioMixer _mixer;
};

}  // namespace engine
