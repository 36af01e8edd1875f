// One background track at a time on a source of the system's own, behind the player's switch,
// saved as "Orvo.Music.IsMusicEnabled" (on by default) and announced with MusicStatusChangedEvent.
// The game itself starts no music; the system and its switch serve any game that does.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "framework/audio/IAudioSystem.h"
#include "framework/audio/Music.h"
#include "framework/audio/StaticAudioSource.h"
#include "framework/core/BaseSystem.h"

namespace orvo {

class MusicSystem : public BaseSystem<MusicSystem>, public IAudioSystem {
public:
    static constexpr const char* MusicKey = "Orvo.Music.IsMusicEnabled";

    // Scene data.
    std::shared_ptr<engine::AudioMixerGroup> musicMixerGroup;
    std::vector<Music> musicList;

    engine::AudioSource* AudioSource();
    const std::shared_ptr<engine::AudioMixerGroup>& AudioMixerGroup() const override { return musicMixerGroup; }
    bool IsMusicEnabled() const { return isMusicEnabled; }
    void SetIsMusicEnabled(bool enabled) { isMusicEnabled = enabled; }

    void Initialize() override;
    void SetDefaults() override;
    SavedFieldList SavedFields() override;

    // As SoundSystem::GetSoundData, over musicList.
    const Music* GetMusicData(const std::string& name = {}, MusicType musicType = MusicType::None) const;
    // Starts the track from its beginning unless that very track is playing already.
    void Play(const std::string& name = {}, MusicType musicType = MusicType::None);
    void Pause();
    // Resumes the source only when the track found is the one it holds.
    void UnPause(const std::string& name = {}, MusicType musicType = MusicType::None);
    void Stop();
    // Flips the switch and announces it; switching on resumes only a loaded track of kind None,
    // switching off pauses. Returns the new state.
    bool ChangeMusicStatus();

private:
    bool isMusicEnabled = true;
    std::optional<StaticAudioSource<Music>> staticAudioSource;
};

}  // namespace orvo
