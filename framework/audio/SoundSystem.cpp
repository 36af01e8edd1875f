// Sound effects behind the player's switch.
#include "framework/audio/SoundSystem.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/AudioSource.h"
#include "framework/audio/SoundStatusChangedEvent.h"

namespace orvo {
namespace {

// True for an empty text too, which is how a call without a name ends up searching by kind.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

engine::AudioSource* SoundSystem::AudioSource() const {
    // The source is made again when its camera went with its scene; that is no change of the
    // system's own state.
    auto& source = const_cast<std::optional<StaticAudioSource<Sound>>&>(uiStaticAudioSource);
    return source ? source->AudioSource() : nullptr;
}

void SoundSystem::Initialize() {
    BaseSystem::Initialize();
    // Before this the interface source does not exist: AudioSource gives null and PlayUI returns
    // without a sound.
    uiStaticAudioSource.emplace(soundMixerGroup);
}

void SoundSystem::SetDefaults() {
    BaseSystem::SetDefaults();
    isSoundEnabled = true;
}

SavedFieldList SoundSystem::SavedFields() { return {SavedAs(SoundKey, isSoundEnabled)}; }

void SoundSystem::Play(const IListenable* soundable, const Sound& sound) {
    if (!soundable || !isSoundEnabled) return;
    engine::AudioSource* source = soundable->AudioSource();
    if (!source) return;
    // An idle source already holding this clip plays it directly, with the source's own settings;
    // sound.volume is not used on this path. If the same sound is asked for again while it plays,
    // the call falls through to the one-shot below and the source is not restarted.
    if (!source->isPlaying() && sound.clip && source->clip == sound.clip) {
        source->Play();
        return;
    }
    if (sound.clip) source->PlayOneShot(sound.clip, sound.volume);
}

void SoundSystem::PlayUI(const Sound* soundData, const std::string& name, SoundType musicType) {
    // A sound passed in wins, and the name and kind are then ignored; they serve only to search
    // uiSounds when it is null.
    if (!soundData) soundData = GetSoundData(name, musicType);
    if (!soundData || !isSoundEnabled || !uiStaticAudioSource) return;
    uiStaticAudioSource->Play(*soundData);
}

// The first match in list order is returned, or null. The result points into uiSounds, so it holds
// only while that list is unchanged.
const Sound* SoundSystem::GetSoundData(const std::string& name, SoundType musicType) const {
    const bool byKind = IsBlank(name);
    for (const Sound& sound : uiSounds)
        if (byKind ? sound.type == musicType : sound.name == name) return &sound;
    return nullptr;
}

// Sounds already playing are not stopped here: the switch is read when a sound is about to start.
// The flag flips before the event goes out, so handlers see the new state.
bool SoundSystem::ChangeSoundStatus() {
    isSoundEnabled = !isSoundEnabled;
    SoundStatusChangedEvent::Create(isSoundEnabled).Send();
    return isSoundEnabled;
}

}  // namespace orvo
