// A component that plays clips: one main clip (Play, Pause, Stop, loop, time) and any number of
// one-shots overlapping on top of it, all routed through an optional mixer group to the current
// audio device. Field changes (volume, pitch, loop, pan, mute, the group's volume) reach the
// sounds already playing at the start of the next frame, before the device mixes it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Rolloff.h"
#include "engine/audio/RolloffCurve.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> mixerGroup;  // none: straight to the output
    float volume = 1;
    float pitch = 1;    // rate of playback; 2 plays in half the time, negative plays backwards
    bool loop = false;  // the main clip only; one-shots never repeat
    bool mute = false;
    // Plays the main clip when the source first runs (its OnStart, so fields set right after
    // AddComponent count; a Play already made is not restarted) and again each time it is
    // enabled after that, as an object that reappears sounds again.
    bool playOnStart = true;

    // Positional settings. The volume fades with the distance to the enabled AudioListener by the
    // rolloff mode, as much as spatialBlend says (0 not at all, 1 fully); with no listener there
    // is no fading. The shared mixer pans by stereoPan; priority, reverb, Doppler and spread are
    // kept for a backend that places sounds in space.
    int priority = 128;      // 0 most important, 256 least
    float stereoPan = 0;     // -1 left to 1 right
    float spatialBlend = 0;  // 0 flat, 1 fully positional
    float reverbZoneMix = 1;
    float dopplerLevel = 1;
    float spread = 0;  // degrees
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1;
    float maxDistance = 500;
    RolloffCurve customRolloffCurve;  // gain over (distance - min) / (max - min) when rolloff is custom

    // Starts clip from the beginning, replacing the main clip if it was playing; one-shots go on.
    // A disabled source or one without a clip logs a warning and plays nothing.
    void Play();
    // Plays clip once at volume × volumeScale, overlapping whatever plays on this source.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1);
    // Holds everything playing on the source where it is; UnPause resumes it from there.
    void Pause();
    void UnPause();
    // Ends the main clip and every one-shot.
    void Stop();

    // Something on this source (main clip or a one-shot) is sounding: started, not finished, not paused.
    bool isPlaying() const;
    // Paused by Pause with sound held, waiting for UnPause.
    bool isPaused() const;
    // Seconds into the main clip; 0 when it is not playing or paused.
    double time() const;
    // Moves the main clip, when it plays or is paused, to that many seconds (clamped to its length).
    void SetTime(double seconds);

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    friend class Audio;

    struct Voice {
        VoiceId id = 0;
        float volumeScale = 1;
        bool oneShot = false;
        bool pausedByUser = false;
    };

    bool CanPlay(const char* what);
    // Forgets voices of a replaced device and voices that have ended.
    void Prune();
    VoiceSettings SettingsFor(const Voice& voice) const;
    // The distance fade towards the listener, blended by spatialBlend.
    float PositionalGain() const;
    void Sync();
    VoiceId Start(const std::shared_ptr<const AudioClip>& what, Voice voice);
    const Voice* Main() const;

    std::vector<Voice> _voices;
    uint64_t _generation = 0;
    VoiceSettings _applied;  // the main clip's settings as last sent to the device
    bool _hasStarted = false;
    bool _applicationPaused = false;
};

}  // namespace engine
