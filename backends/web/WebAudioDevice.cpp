// Web Audio output over the shared mixer; the JavaScript side lives in the EM_JS blocks below.
#include "backends/web/WebAudioDevice.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The EM_JS bodies are JavaScript, which the C++ formatter must leave alone.
// clang-format off
// Makes the AudioContext; its sample rate, or 0 when the browser has no Web Audio.
EM_JS(int, CreateAudioContext, (), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
        Module['houseAudio'] = { context: new Context({ latencyHint: 'interactive' }), mixed: 0, loudest: 0, paused: false };
    } catch (e) {
        return 0;
    }
    return Module['houseAudio'].context.sampleRate;
});

// Connects the output node; each of its callbacks asks the device for that many frames.
EM_JS(void, ConnectAudioOutput, (void* device, int bufferFrames), {
    var audio = Module['houseAudio'];
    var node = audio.context.createScriptProcessor(bufferFrames, 0, 2);
    node.onaudioprocess = function(event) {
        var out = event.outputBuffer;
        var frames = out.length;
        var at = Module['_house_web_audio_mix'](device, frames) >> 2;
        var left = out.getChannelData(0), right = out.getChannelData(1);
        var loudest = audio.loudest;
        for (var i = 0; i < frames; ++i) {
            left[i] = HEAPF32[at + 2 * i];
            right[i] = HEAPF32[at + 2 * i + 1];
            loudest = Math.max(loudest, Math.abs(left[i]), Math.abs(right[i]));
        }
        audio.mixed += frames;
        audio.loudest = loudest;  // how loud the output has been: the page can tell sound from silence
    };
    node.connect(audio.context.destination);
    audio.node = node;
    // The browser lets a page's sound start only from the player's own gesture.
    audio.unlock = function() { if (!audio.paused && audio.context.state !== 'running') audio.context.resume(); };
    ['touchend', 'mousedown', 'keydown'].forEach(function(type) { document.addEventListener(type, audio.unlock, true); });
});

EM_JS(void, PauseAudioContext, (int paused), {
    var audio = Module['houseAudio'];
    audio.paused = !!paused;
    if (paused) audio.context.suspend(); else audio.context.resume();
});

EM_JS(void, CloseAudioContext, (), {
    var audio = Module['houseAudio'];
    ['touchend', 'mousedown', 'keydown'].forEach(function(type) { document.removeEventListener(type, audio.unlock, true); });
    audio.node.onaudioprocess = null;
    audio.node.disconnect();
    audio.context.close();
    delete Module['houseAudio'];
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE float* house_web_audio_mix(WebAudioDevice* device, int frames) {
    return device->MixBuffer(static_cast<size_t>(std::max(0, frames)));
}

WebAudioDevice::WebAudioDevice(int sampleRate) : MixingAudioDevice(sampleRate, Channels) {
    _buffer.resize(BufferFrames * Channels);
    ConnectAudioOutput(this, static_cast<int>(BufferFrames));
}

WebAudioDevice::~WebAudioDevice() { CloseAudioContext(); }

float* WebAudioDevice::MixBuffer(size_t frames) {
    // The node asks for the frames it was made with; a browser asking for more still gets them.
    if (_buffer.size() < frames * Channels) _buffer.resize(frames * Channels);
    Mix(_buffer.data(), frames);
    return _buffer.data();
}

void WebAudioDevice::SetPaused(bool paused) { PauseAudioContext(paused ? 1 : 0); }

std::shared_ptr<AudioDevice> WebAudioDevice::Open() {
    const int rate = CreateAudioContext();
    if (rate <= 0) {
        Log::Info("No Web Audio in this browser; sounds play silently.");
        return std::make_shared<NullAudioDevice>(48000, Channels);
    }
    Log::Info("Audio output: Web Audio at {} Hz.", rate);
    return std::make_shared<WebAudioDevice>(rate);
}

}  // namespace engine
