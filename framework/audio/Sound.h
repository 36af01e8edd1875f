// One sound effect: its kind, its name, its clip and how loud and how high it plays. Loaded from
// content or made in code; a sound without a clip plays nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "framework/audio/ISoundData.h"

namespace orvo {

class Sound : public ISoundData {
public:
    SoundType type = SoundType::None;
    std::string name;
    std::shared_ptr<const engine::AudioClip> clip;
    float volume = 0.75f;  // 0 to 1
    float pitch = 1;       // -3 to 3

    int Type() const override { return static_cast<int>(type); }
    SoundType TypeEnum() const override { return type; }
    const std::string& Name() const override { return name; }
    const std::shared_ptr<const engine::AudioClip>& Clip() const override { return clip; }
    float Volume() const override { return volume; }
    float Pitch() const override { return pitch; }
};

}  // namespace orvo
