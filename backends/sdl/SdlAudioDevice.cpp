// SDL audio output over the shared mixer.
#include "backends/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

// Connects an SDL output device to the inherited mixer. Open builds the object and calls Start,
// which opens the device and sets it running; from then on SDL calls Callback on its own thread,
// and that pulls samples through Mix. If Start fails, Open hands out a silent device instead.
SdlAudioDevice::SdlAudioDevice() : MixingAudioDevice(SampleRate, Channels) {}

SdlAudioDevice::~SdlAudioDevice() {
    // The device closes before the subsystem it belongs to, and closing it ends the callbacks that
    // use this object.
    if (_device) SDL_CloseAudioDevice(_device);
    if (_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* device, uint8_t* stream, int bytes) {
    // A frame is one float per channel, 8 bytes here, so a buffer of 8192 bytes asks for 1024
    // frames.
    const size_t frames = static_cast<size_t>(bytes) / (sizeof(float) * Channels);
    static_cast<SdlAudioDevice*>(device)->Mix(reinterpret_cast<float*>(stream), frames);
}

bool SdlAudioDevice::Start() {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Info("No audio output ({}); sounds play silently.", SDL_GetError());
            return false;
        }
        // Remembered so that the destructor shuts audio down only if this object started it.
        _ownsSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Channels;
    want.samples = 1024;  // about 21 ms: short enough for a click to feel immediate
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, so the mixer's rate holds.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0) {
        Log::Info("No audio output ({}); sounds play silently.", SDL_GetError());
        return false;
    }
    // SDL opens devices paused; the callback begins only after this.
    SDL_PauseAudioDevice(_device, 0);
    Log::Info("Audio output: {} at {} Hz.", SDL_GetCurrentAudioDriver(), have.freq);
    return true;
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (_device) SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

std::shared_ptr<AudioDevice> SdlAudioDevice::Open() {
    auto device = std::make_shared<SdlAudioDevice>();
    if (device->Start()) return device;
    return std::make_shared<NullAudioDevice>(SampleRate, Channels);
}

}  // namespace engine
