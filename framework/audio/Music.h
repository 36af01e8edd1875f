// One music track: its kind, its name, its clip, volume and pitch. The loop flag is kept with the
// track but playback never repeats it: a track plays once and ends.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "framework/audio/IMusicData.h"

namespace orvo {

class Music : public IMusicData {
public:
    MusicType type = MusicType::None;
    std::string name;
    std::shared_ptr<const engine::AudioClip> clip;
    float volume = 0.75f;
    float pitch = 1;
    bool loop = false;

    int Type() const override { return static_cast<int>(type); }
    MusicType TypeEnum() const override { return type; }
    const std::string& Name() const override { return name; }
    const std::shared_ptr<const engine::AudioClip>& Clip() const override { return clip; }
    float Volume() const override { return volume; }
    float Pitch() const override { return pitch; }
    bool Loop() const override { return loop; }
};

}  // namespace orvo
