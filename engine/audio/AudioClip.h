// A sound held in memory: interleaved float samples in [-1, 1], one or two channels, its sample
// rate. Made from samples in code or read from a WAV file; shared by every source that plays it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A clip that cannot be made: a bad WAV file, an unreadable file, or samples that do not add up.
// The message starts with the clip's name (the file's path when loaded from one).
class AudioClipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AudioClip {
public:
    static constexpr int MaxChannels = 2;

    // samples are interleaved (left, right, left, ... for stereo). Throws AudioClipError when the
    // channel count is not 1 or 2, the rate is not positive, there are no samples, the count is
    // not a whole number of frames, or a sample is not finite.
    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                                   int sampleRate);
    // Reads a RIFF/WAVE file's bytes: PCM 8-bit (unsigned) and 16-bit, or 32-bit IEEE float, mono
    // or stereo; unknown chunks are skipped. Throws AudioClipError naming what is wrong.
    static std::shared_ptr<const AudioClip> FromWav(std::span<const uint8_t> bytes, std::string name);
    // Reads a WAV file; the clip is named after the file's stem ("click" for "sounds/click.wav").
    static std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& path);

    const std::string& name() const { return _name; }
    int channels() const { return _channels; }
    int sampleRate() const { return _sampleRate; }
    // Samples per channel.
    int64_t frames() const { return static_cast<int64_t>(_samples.size()) / _channels; }
    // Seconds at pitch 1.
    double length() const { return static_cast<double>(frames()) / _sampleRate; }
    const std::vector<float>& samples() const { return _samples; }
    float Sample(int64_t frame, int channel) const {
        return _samples[static_cast<size_t>(frame * _channels + channel)];
    }

private:
    std::string _name;
    std::vector<float> _samples;
    int _channels;
    int _sampleRate;
};

}  // namespace engine
