// The current device and the playing sources of the context.
#include "engine/audio/Audio.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Context.h"
#include "engine/core/Time.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

struct AudioState {
    std::shared_ptr<AudioDevice> device = std::make_shared<NullAudioDevice>();
    uint64_t generation = 1;
    // Refs, so a source destroyed without its disable hook (a world reset) is simply skipped.
    std::vector<Ref<AudioSource>> sources;
    Ref<AudioListener> listener;

    AudioState() {
        World::Get().SetPhaseHandler(FramePhase::Audio, [] { Audio::Advance(Time::unscaledDeltaTime()); });
    }
};

AudioState& State() { return ContextState<AudioState>(); }

}  // namespace

AudioDevice& Audio::Device() { return *State().device; }

void Audio::SetDevice(std::shared_ptr<AudioDevice> device) {
    AudioState& s = State();
    s.device = device ? std::move(device) : std::make_shared<NullAudioDevice>();
    ++s.generation;
}

uint64_t Audio::deviceGeneration() { return State().generation; }

void Audio::Advance(double seconds) {
    AudioState& s = State();
    std::erase_if(s.sources, [](const Ref<AudioSource>& ref) { return !ref; });
    // By index: a source's sync does not add sources, but stays safe if that ever changes.
    for (size_t i = 0; i < s.sources.size(); ++i)
        if (AudioSource* source = s.sources[i].Get()) source->Sync();
    s.device->Advance(seconds);
}

void Audio::AddSource(AudioSource* source) {
    auto& list = State().sources;
    if (std::find(list.begin(), list.end(), source) == list.end()) list.emplace_back(source);
}

void Audio::RemoveSource(AudioSource* source) {
    auto& list = State().sources;
    std::erase_if(list, [source](const Ref<AudioSource>& ref) { return ref == source; });
}

AudioListener* Audio::Listener() { return State().listener.Get(); }

void Audio::SetListener(AudioListener* listener) { State().listener = listener; }

}  // namespace engine
