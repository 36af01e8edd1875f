// The listener hands itself to the audio service while it is enabled.
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"

namespace engine {

void AudioListener::OnEnable() { Audio::SetListener(this); }

void AudioListener::OnDisable() {
    if (Audio::Listener() == this) Audio::SetListener(nullptr);
}

}  // namespace engine
