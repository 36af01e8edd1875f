// Sound output through SDL: a float32 stereo device at 48 kHz whose callback, on SDL's audio
// thread, mixes every playing voice (overlapping one-shots and music, each with its volume and
// pitch) with the shared mixer. Where no output can be opened (a build machine without a sound
// card), Open falls back to the silent NullAudioDevice and says so in the log.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/MixingAudioDevice.h"

namespace engine {

class SdlAudioDevice : public MixingAudioDevice {
public:
    static constexpr int SampleRate = 48000;
    static constexpr int Channels = 2;

    // Opens the default output (initialising SDL's audio subsystem when needed) or returns a
    // NullAudioDevice when there is none.
    static std::shared_ptr<AudioDevice> Open();

    SdlAudioDevice();
    ~SdlAudioDevice() override;  // closes the output; the callback has finished when it returns
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Starts output; false (with SDL's reason in the log) when the device cannot be opened.
    bool Start();
    // Silences the output while the application is in the background.
    void SetPaused(bool paused);
    bool isOpen() const { return _device != 0; }

    // The audio callback: fills bytes of float samples. Public so it can be driven without a device.
    static void Callback(void* device, uint8_t* stream, int bytes);

private:
    uint32_t _device = 0;
    bool _ownsSubsystem = false;
};

}  // namespace engine
