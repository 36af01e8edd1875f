// Sound output through Web Audio: a stereo ScriptProcessorNode at the page's AudioContext rate
// whose callback, on the page's main thread, fills its buffer from the shared mixer. Browsers keep
// a new AudioContext silent until the player touches the page, so the first touch, click or key
// starts it. Where the browser has no Web Audio, Open returns the silent NullAudioDevice.
//
// A ScriptProcessorNode rather than an AudioWorklet: a worklet runs on its own thread and would need
// the wasm memory shared with it (threads), which a single-file page without special headers
// cannot have.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/MixingAudioDevice.h"

namespace engine {

class WebAudioDevice : public MixingAudioDevice {
public:
    static constexpr int Channels = 2;
    static constexpr size_t BufferFrames = 1024;  // about 21 ms at 48 kHz

    // Makes the AudioContext and its output node, or returns a NullAudioDevice when there is none.
    static std::shared_ptr<AudioDevice> Open();

    explicit WebAudioDevice(int sampleRate);
    ~WebAudioDevice() override;  // stops and closes the page's AudioContext
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    // Silences the output while the page is in the background.
    void SetPaused(bool paused);

    // The output node's callback: frames of interleaved stereo into the device's buffer, whose
    // address the page reads them from.
    float* MixBuffer(size_t frames);

private:
    std::vector<float> _buffer;
};

}  // namespace engine
