// Lock-guarded forwarding to the mixer.
#include "engine/audio/MixingAudioDevice.h"

namespace engine {

// Wraps one mixer so that voice control and output can run on different threads. The voice
// methods, the count and Mix each take the same mutex for the whole mixer call, so Mix never runs
// halfway through a change. The mutex is not recursive, so none of these methods may call another
// while holding it.
MixingAudioDevice::MixingAudioDevice(int sampleRate, int channels, size_t maxVoices)
    : _mixer(sampleRate, channels, maxVoices) {}

VoiceId MixingAudioDevice::StartVoice(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    std::lock_guard lock(_mutex);
    return _mixer.Start(std::move(clip), settings);
}

void MixingAudioDevice::StopVoice(VoiceId voice) {
    std::lock_guard lock(_mutex);
    _mixer.Stop(voice);
}

void MixingAudioDevice::SetVoicePaused(VoiceId voice, bool paused) {
    std::lock_guard lock(_mutex);
    _mixer.SetPaused(voice, paused);
}

void MixingAudioDevice::SetVoiceSettings(VoiceId voice, const VoiceSettings& settings) {
    std::lock_guard lock(_mutex);
    _mixer.SetSettings(voice, settings);
}

void MixingAudioDevice::SetVoiceTime(VoiceId voice, double seconds) {
    std::lock_guard lock(_mutex);
    _mixer.SetTime(voice, seconds);
}

VoiceState MixingAudioDevice::GetVoiceState(VoiceId voice) const {
    // The state is a copy taken under the lock; a Mix on another thread may already have moved the
    // voice on.
    std::lock_guard lock(_mutex);
    return _mixer.State(voice);
}

void MixingAudioDevice::Mix(float* out, size_t frames) {
    std::lock_guard lock(_mutex);
    _mixer.Mix(out, frames);
}

size_t MixingAudioDevice::voiceCount() const {
    std::lock_guard lock(_mutex);
    return _mixer.voiceCount();
}

}  // namespace engine
