// An audio source on an object of its own under the main camera, for sounds that belong to no
// scene object (UI clicks, music). The object is named after the data kind: SoundAudioSource,
// MusicAudioSource. The main camera goes away with its scene; the source is then made again under
// the next main camera on its next use, so the systems keep a working source for the whole run.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Ref.h"
#include "framework/audio/IListenableData.h"
#include "framework/core/StringExtentions.h"

namespace orvo {

namespace detail {
// The object under the main camera (kept across scenes when there is none) carrying the source.
engine::AudioSource* MakeStaticAudioSource(const std::string& objectName,
                                           const std::shared_ptr<engine::AudioMixerGroup>& group);
}  // namespace detail

template <class T>
class StaticAudioSource {
    static_assert(std::is_base_of_v<IListenableData, T>, "StaticAudioSource plays IListenableData");

public:
    explicit StaticAudioSource(std::shared_ptr<engine::AudioMixerGroup> mixerGroup)
        : audioMixerGroup(std::move(mixerGroup)) {
        AudioSource();
    }

    static std::string ObjectName() {
        return std::string(StringExtentions::GetLastType(engine::TypeName<T>())) + "AudioSource";
    }

    engine::AudioSource* AudioSource() {
        if (!audioSource) audioSource = detail::MakeStaticAudioSource(ObjectName(), audioMixerGroup);
        return audioSource.Get();
    }

    // Nothing without a clip. A one-shot overlaps whatever plays at the data's volume; otherwise
    // the data's clip, volume and pitch replace the source's main clip.
    void Play(const T& listenableData, bool playOneShot = true) {
        if (!listenableData.Clip()) return;
        engine::AudioSource* source = AudioSource();
        if (playOneShot) {
            source->PlayOneShot(listenableData.Clip(), listenableData.Volume());
            return;
        }
        source->clip = listenableData.Clip();
        source->volume = listenableData.Volume();
        source->pitch = listenableData.Pitch();
        source->Play();
    }

private:
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioMixerGroup> audioMixerGroup;
};

}  // namespace orvo
