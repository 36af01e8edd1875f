// The background track behind the player's switch.
#include "framework/audio/MusicSystem.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/AudioSource.h"
#include "framework/audio/MusicStatusChangedEvent.h"

namespace orvo {
namespace {

// An empty text counts as blank, as all_of is true for an empty range. The unsigned char parameter
// matters: isspace is undefined for negative values, which a plain char may hold.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

engine::AudioSource* MusicSystem::AudioSource() {
    return staticAudioSource ? staticAudioSource->AudioSource() : nullptr;
}

void MusicSystem::Initialize() {
    BaseSystem::Initialize();
    // Until this runs there is no source, and Play, Pause, UnPause and Stop do nothing. The mixer
    // group must be set before, since it is passed on here.
    staticAudioSource.emplace(musicMixerGroup);
}

void MusicSystem::SetDefaults() {
    BaseSystem::SetDefaults();
    isMusicEnabled = true;
}

SavedFieldList MusicSystem::SavedFields() { return {SavedAs(MusicKey, isMusicEnabled)}; }

// A blank name searches by kind, any other name by name alone, ignoring the kind; the first match
// wins. The pointer leads into musicList, so changing the list can leave it dangling.
const Music* MusicSystem::GetMusicData(const std::string& name, MusicType musicType) const {
    const bool byKind = IsBlank(name);
    for (const Music& music : musicList)
        if (byKind ? music.type == musicType : music.name == name) return &music;
    return nullptr;
}

void MusicSystem::Play(const std::string& name, MusicType musicType) {
    const Music* music = GetMusicData(name, musicType);
    engine::AudioSource* source = AudioSource();
    if (!music || !isMusicEnabled || !source) return;
    // Asking again for the track now playing leaves it running instead of starting it over.
    if (music->clip == source->clip && source->isPlaying()) return;
    // The loop flag is the track's, not the source's: music plays once.
    staticAudioSource->Play(*music, false);
}

void MusicSystem::Pause() {
    if (engine::AudioSource* source = AudioSource(); source && source->isPlaying()) source->Pause();
}

void MusicSystem::UnPause(const std::string& name, MusicType musicType) {
    engine::AudioSource* source = AudioSource();
    if (!source || source->isPlaying()) return;
    const Music* music = GetMusicData(name, musicType);
    // The clip is checked for null first, because a track without a clip would otherwise match a
    // source without one.
    if (music && isMusicEnabled && music->clip && music->clip == source->clip) source->UnPause();
}

void MusicSystem::Stop() {
    if (engine::AudioSource* source = AudioSource()) source->Stop();
}

bool MusicSystem::ChangeMusicStatus() {
    // The flag flips before the event is sent, so a handler that asks IsMusicEnabled sees the new
    // state, and before UnPause, which refuses to resume while the flag is off.
    isMusicEnabled = !isMusicEnabled;
    MusicStatusChangedEvent::Create(isMusicEnabled).Send();
    if (isMusicEnabled)
        UnPause({}, MusicType::None);
    else
        Pause();
    return isMusicEnabled;
}

}  // namespace orvo
