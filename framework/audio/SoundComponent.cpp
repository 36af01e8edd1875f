// A scene object's own sound effects.
#include "framework/audio/SoundComponent.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/audio/SoundSystem.h"
#include "framework/core/Orvo.h"

namespace orvo {

void SoundComponent::OnCreate() {
    if (sounds.empty()) {
        engine::Log::Info(" Sound Component of gameobject: {} does not have sound, destroying component...",
                          sceneObject().name());
        // This destroys the component itself, so nothing of it may be touched afterwards; hence
        // the return at once.
        engine::DestroyImmediate(this);
        return;
    }
    // A source already on the object is reused, and its mixer group, start flag and clip are
    // overwritten below.
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (!source) source = sceneObject().AddComponent<engine::AudioSource>();
    audioSource = source;
    source->mixerGroup = Orvo::GetSystem<SoundSystem>()->AudioMixerGroup();
    source->playOnStart = false;
    // SoundSystem::Play compares clips: the first sound can therefore play on the source itself,
    // while sounds with other clips go out as one-shots.
    source->clip = sounds.front().clip;
    // Without audioableData the source keeps the volume, pitch and distance settings it already
    // has.
    if (audioableData) ApplySettings(*source, *audioableData);
}

void SoundComponent::ApplySettings(engine::AudioSource& source, const AudioableData& data) const {
    const ThreeDSoundSettings& space = data.threeDSoundSettings;
    source.priority = data.priority;
    source.volume = data.volume;
    source.pitch = data.pitch;
    source.stereoPan = data.stereoPan;
    source.spatialBlend = data.spatialBlend;
    source.reverbZoneMix = data.reverbZoneMix;
    source.dopplerLevel = space.dopplerLevel;
    source.spread = space.spread;
    source.minDistance = space.distanceMin;
    source.maxDistance = space.distanceMax;
    source.rolloffMode = space.volumeRolloff;
    // The curve is copied only for the custom mode; in other modes the source's own curve stays as
    // it was.
    if (space.volumeRolloff == engine::AudioRolloffMode::Custom) source.customRolloffCurve = space.distanceCurve;
}

void SoundComponent::Play(SoundType soundType) {
    for (const Sound& sound : sounds)
        if (sound.type == soundType) {
            // Passes the component as the listenable, so the sound system fetches this object's
            // source from it and applies the player's switch.
            Orvo::GetSystem<SoundSystem>()->Play(this, sound);
            return;
        }
}

}  // namespace orvo
