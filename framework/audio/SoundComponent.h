// The sound effects of one scene object, played on the object's own audio source through the
// sound system (so the player's switch holds). The source takes the first sound's clip and, when
// given, the positional settings of audioableData.
#pragma once

#include <optional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "framework/audio/AudioableData.h"
#include "framework/audio/ISoundable.h"
#include "framework/audio/Sound.h"

namespace orvo {

class SoundComponent : public engine::Component, public ISoundable {
public:
    SoundComponent() = default;
    explicit SoundComponent(std::vector<Sound> soundList, std::optional<AudioableData> data = std::nullopt)
        : audioableData(std::move(data)), sounds(std::move(soundList)) {}

    // Scene data, read when the component is made. Without sounds the component logs it and
    // removes itself: there is no first clip to load.
    std::optional<AudioableData> audioableData;
    std::vector<Sound> sounds;

    engine::AudioSource* AudioSource() const override { return audioSource.Get(); }
    const std::vector<Sound>& Sounds() const override { return sounds; }

    void OnCreate() override;
    // The first sound of that kind, through SoundSystem::Play; nothing when there is none.
    void Play(SoundType soundType);

private:
    void ApplySettings(engine::AudioSource& source, const AudioableData& data) const;

    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace orvo
