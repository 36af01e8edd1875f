// Playback through the current device. The source keeps only voice ids; the device is the truth
// about what still sounds, so a voice that ends on its own needs no notice.
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

namespace engine {

bool AudioSource::CanPlay(const char* what) {
    if (!isActiveAndEnabled()) {
        Log::Warning("{} on audio source '{}' ignored: the source is disabled or inactive.", what,
                     IsAlive() ? name() : std::string("(destroyed)"));
        return false;
    }
    return true;
}

// Ids mean something only to the device that issued them, and a new device may use the same
// numbers for other sounds. After a device change the list is therefore dropped without asking the
// new device about it.
void AudioSource::Prune() {
    if (_generation != Audio::deviceGeneration()) {
        _voices.clear();
        _generation = Audio::deviceGeneration();
        return;
    }
    AudioDevice& device = Audio::Device();
    std::erase_if(_voices, [&device](const Voice& v) { return !device.GetVoiceState(v.id).active; });
}

float AudioSource::PositionalGain() const {
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    const AudioListener* listener = Audio::Listener();
    if (blend <= 0 || !listener) return 1;
    const float distance = glm::distance(transform().position(), listener->transform().position());
    const float fade = RolloffGain(rolloffMode, distance, minDistance, maxDistance, customRolloffCurve);
    // Blends between no fading and the full rolloff: a fade of 0.2 at a blend of 0.5 gives 0.6.
    return 1 + (fade - 1) * blend;
}

// The gains multiply: a volume of 0.8, a group at 0.5 and a one-shot scale of 0.5 give 0.2 when
// there is no distance fade. Negative volumes and scales count as 0.
VoiceSettings AudioSource::SettingsFor(const Voice& voice) const {
    float gain = mute ? 0.0f : std::max(0.0f, volume) * PositionalGain();
    if (mixerGroup) gain *= mixerGroup->EffectiveVolume();
    return {.volume = gain * std::max(0.0f, voice.volumeScale),
            .pitch = pitch,
            .pan = stereoPan,
            .loop = !voice.oneShot && loop};
}

void AudioSource::Sync() {
    Prune();
    // A default voice has scale 1 and is no one-shot, so it stands for the main clip. Other voices
    // differ from it only by values fixed when they start, so if this result is unchanged, theirs
    // are too and the device need not be called.
    const VoiceSettings now = SettingsFor(Voice{});
    if (now == _applied) return;
    _applied = now;
    AudioDevice& device = Audio::Device();
    for (const Voice& v : _voices) device.SetVoiceSettings(v.id, SettingsFor(v));
}

VoiceId AudioSource::Start(const std::shared_ptr<const AudioClip>& what, Voice voice) {
    // Voices already playing take this frame's field changes too, not only the new one.
    Sync();
    AudioDevice& device = Audio::Device();
    voice.id = device.StartVoice(what, SettingsFor(voice));
    // The device refused the clip, so no voice is recorded.
    if (voice.id == 0) return 0;
    // While the application is in the background a new sound waits with the rest.
    if (_applicationPaused) device.SetVoicePaused(voice.id, true);
    _voices.push_back(voice);
    return voice.id;
}

// At most one voice is not a one-shot, because Play removes the old main voice before it starts
// another.
const AudioSource::Voice* AudioSource::Main() const {
    for (const Voice& v : _voices)
        if (!v.oneShot) return &v;
    return nullptr;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!clip) {
        Log::Warning("Audio source '{}' has no clip to play.", name());
        return;
    }
    Prune();
    if (const Voice* main = Main()) {
        // The id must be read before the erase below, which invalidates the pointer into the list.
        Audio::Device().StopVoice(main->id);
        std::erase_if(_voices, [](const Voice& v) { return !v.oneShot; });
    }
    Start(clip, Voice{.oneShot = false});
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!oneShot) {
        Log::Warning("PlayOneShot on audio source '{}' was given no clip.", name());
        return;
    }
    Start(oneShot, Voice{.volumeScale = volumeScale, .oneShot = true});
}

void AudioSource::Pause() {
    Prune();
    AudioDevice& device = Audio::Device();
    for (Voice& v : _voices) {
        // The mark is kept per voice, so a sound started after Pause plays normally.
        v.pausedByUser = true;
        device.SetVoicePaused(v.id, true);
    }
}

void AudioSource::UnPause() {
    Prune();
    AudioDevice& device = Audio::Device();
    for (Voice& v : _voices) {
        if (!v.pausedByUser) continue;
        v.pausedByUser = false;
        // While the application is in the background the voice stays held; only the user's mark is
        // cleared, and OnApplicationPause lets it go on return.
        device.SetVoicePaused(v.id, _applicationPaused);
    }
}

void AudioSource::Stop() {
    // After a device change the old ids could match voices of other sources on the new device, so
    // they are only forgotten.
    if (_generation == Audio::deviceGeneration()) {
        AudioDevice& device = Audio::Device();
        for (const Voice& v : _voices) device.StopVoice(v.id);
    }
    _voices.clear();
}

bool AudioSource::isPlaying() const {
    // A const query cannot prune, so it checks the generation itself and asks the device about
    // each voice, as ended ones may still be listed.
    if (_generation != Audio::deviceGeneration()) return false;
    const AudioDevice& device = Audio::Device();
    return std::any_of(_voices.begin(), _voices.end(), [&device](const Voice& v) {
        VoiceState state = device.GetVoiceState(v.id);
        return state.active && !state.paused;
    });
}

bool AudioSource::isPaused() const {
    if (_generation != Audio::deviceGeneration()) return false;
    const AudioDevice& device = Audio::Device();
    // Looks at the user's mark rather than the device's paused state, which is also set while the
    // application is in the background.
    return std::any_of(_voices.begin(), _voices.end(),
                       [&device](const Voice& v) { return v.pausedByUser && device.GetVoiceState(v.id).active; });
}

double AudioSource::time() const {
    if (_generation != Audio::deviceGeneration()) return 0;
    const Voice* main = Main();
    return main ? Audio::Device().GetVoiceState(main->id).time : 0.0;
}

void AudioSource::SetTime(double seconds) {
    Prune();
    if (const Voice* main = Main()) Audio::Device().SetVoiceTime(main->id, seconds);
}

void AudioSource::OnStart() {
    _hasStarted = true;
    // Code that already called Play before the first frame is not restarted.
    if (playOnStart && clip && !Main()) Play();
}

void AudioSource::OnEnable() {
    Audio::AddSource(this);
    // Before OnStart has run, playing is left to it; from then on each enable starts the main clip
    // from its beginning.
    if (_hasStarted && playOnStart && clip) Play();
}

void AudioSource::OnDisable() {
    Audio::RemoveSource(this);
    // The voices are ended, not paused, so enabling the source again does not resume them.
    Stop();
}

void AudioSource::OnApplicationPause(bool paused) {
    _applicationPaused = paused;
    Prune();
    AudioDevice& device = Audio::Device();
    // On return from the background, voices the user paused stay paused.
    for (const Voice& v : _voices) device.SetVoicePaused(v.id, v.pausedByUser || paused);
}

}  // namespace engine
