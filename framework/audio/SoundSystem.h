// Short sound effects: UI clicks on a source of the system's own, and effects of scene objects on
// their own sources. Every play respects the player's switch, saved as "Orvo.Sound.IsSoundEnabled"
// (on by default); changing it is announced with SoundStatusChangedEvent. Effects never stop or
// queue each other: one-shots overlap on the same source.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "framework/audio/IAudioSystem.h"
#include "framework/audio/IListenable.h"
#include "framework/audio/Sound.h"
#include "framework/audio/StaticAudioSource.h"
#include "framework/core/BaseSystem.h"

namespace orvo {

class SoundSystem : public BaseSystem<SoundSystem>, public IAudioSystem, public IListenable {
public:
    static constexpr const char* SoundKey = "Orvo.Sound.IsSoundEnabled";

    // Scene data.
    std::shared_ptr<engine::AudioMixerGroup> soundMixerGroup;
    std::vector<Sound> uiSounds;

    const std::shared_ptr<engine::AudioMixerGroup>& AudioMixerGroup() const override { return soundMixerGroup; }
    // The UI source; none before the system initialised.
    engine::AudioSource* AudioSource() const override;
    bool IsSoundEnabled() const { return isSoundEnabled; }
    void SetIsSoundEnabled(bool enabled) { isSoundEnabled = enabled; }

    void Initialize() override;
    void SetDefaults() override;
    SavedFieldList SavedFields() override;

    // Plays sound on the soundable's source: the source itself when it is idle and holds that
    // clip already (with its own settings), otherwise the clip once at the sound's volume.
    void Play(const IListenable* soundable, const Sound& sound);
    // The sound given, or the one GetSoundData finds, once on the UI source.
    void PlayUI(const Sound* soundData = nullptr, const std::string& name = {}, SoundType musicType = SoundType::None);
    // A non-blank name wins over the kind; the first match in list order; none when nothing matches.
    const Sound* GetSoundData(const std::string& name = {}, SoundType musicType = SoundType::None) const;
    // Flips the switch and announces it; returns the new state.
    bool ChangeSoundStatus();

private:
    bool isSoundEnabled = true;
    std::optional<StaticAudioSource<Sound>> uiStaticAudioSource;
};

}  // namespace orvo
