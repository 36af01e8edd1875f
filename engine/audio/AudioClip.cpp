// Clip validation and the WAV reader. WAV is read strictly: a file that is cut short, claims more
// data than it holds, or uses a sample format the mixer cannot play is refused with the reason,
// because a half-read sound would play as noise with no hint why.
#include "engine/audio/AudioClip.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

namespace engine {
namespace {

// Turns WAV bytes or ready-made samples into immutable clips of float samples. Both WAV entry
// points pass their bytes to ParseWav, which walks the chunks, has ReadFormat vet the format and
// DecodeSamples convert the payload. The result goes through Create to the constructor, which
// checks again because samples made in code arrive there without any parsing. Each refusal throws
// through Fail, so a caller gets a complete clip or an exception. The helpers share no state
// between calls.
constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatFloat = 3;
constexpr uint16_t FormatExtensible = 0xFFFE;

// Never returns, so the code after a failed check can rely on the condition it tested.
[[noreturn]] void Fail(const std::string& name, const std::string& reason) {
    throw AudioClipError(fmt::format("{}: {}", name, reason));
}

// Low byte first: the bytes 0x34 0x12 give 0x1234. Neither reader checks bounds, so callers must
// have made sure that the bytes at the offset exist.
uint16_t ReadU16(std::span<const uint8_t> b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

uint32_t ReadU32(std::span<const uint8_t> b, size_t at) {
    // Each byte is widened to 32 bits before its shift; as a plain int, a top byte of 0x80 or more
    // would be shifted into the sign bit.
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// The array of five is four characters and the terminator, so an id of another length does not
// compile. Only the four characters are compared, hence the trailing space in "fmt ".
bool IdIs(std::span<const uint8_t> b, size_t at, const char (&id)[5]) { return std::memcmp(b.data() + at, id, 4) == 0; }

struct Format {
    uint16_t code = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

Format ReadFormat(std::span<const uint8_t> chunk, const std::string& name) {
    if (chunk.size() < 16) Fail(name, fmt::format("the fmt chunk is {} bytes, shorter than 16", chunk.size()));
    Format f;
    f.code = ReadU16(chunk, 0);
    f.channels = ReadU16(chunk, 2);
    // A rate above 2147483647 turns negative in this cast and is then refused by the check for a
    // rate of 0 or less.
    f.sampleRate = static_cast<int>(ReadU32(chunk, 4));
    f.blockAlign = ReadU16(chunk, 12);
    f.bits = ReadU16(chunk, 14);
    // The real code replaces the extensible one before the checks below, so both header forms meet
    // the same rules.
    if (f.code == FormatExtensible) {
        // The real format code is the first two bytes of the sub-format GUID at offset 24.
        if (chunk.size() < 40) Fail(name, "the extensible fmt chunk is shorter than 40 bytes");
        f.code = ReadU16(chunk, 24);
    }
    if (f.code != FormatPcm && f.code != FormatFloat)
        Fail(name, fmt::format("sample format {} is not supported (only PCM and 32-bit float)", f.code));
    if (f.code == FormatPcm && f.bits != 8 && f.bits != 16)
        Fail(name, fmt::format("{}-bit PCM is not supported (only 8 and 16 bits)", f.bits));
    if (f.code == FormatFloat && f.bits != 32)
        Fail(name, fmt::format("{}-bit float is not supported (only 32 bits)", f.bits));
    if (f.channels < 1 || f.channels > AudioClip::MaxChannels)
        Fail(name, fmt::format("{} channels are not supported (only mono and stereo)", f.channels));
    if (f.sampleRate <= 0) Fail(name, "the sample rate is 0");
    // For 16-bit stereo this expects 2 * 16 / 8 = 4. Passing it also means the block size is at
    // least 1 and a multiple of the sample size, which DecodeSamples needs for its remainder and
    // division.
    if (f.blockAlign != f.channels * f.bits / 8)
        Fail(name,
             fmt::format("the block size {} does not match {} channels of {} bits", f.blockAlign, f.channels, f.bits));
    return f;
}

std::vector<float> DecodeSamples(std::span<const uint8_t> data, const Format& f, const std::string& name) {
    const size_t bytesPerSample = static_cast<size_t>(f.bits / 8);
    if (data.size() % static_cast<size_t>(f.blockAlign) != 0)
        Fail(name, fmt::format("the data chunk's {} bytes are not a whole number of {}-byte frames", data.size(),
                               f.blockAlign));
    // Counts samples over all channels, not frames: 8 bytes of 16-bit stereo give 4 samples, which
    // are 2 frames.
    std::vector<float> samples(data.size() / bytesPerSample);
    for (size_t i = 0; i < samples.size(); ++i) {
        const size_t at = i * bytesPerSample;
        if (f.code == FormatFloat) {
            // The bits are assembled as an integer and then copied into the float, so the result
            // does not depend on the host's byte order.
            uint32_t bits = ReadU32(data, at);
            float value;
            std::memcpy(&value, &bits, sizeof value);
            if (!std::isfinite(value)) Fail(name, fmt::format("sample {} is not a finite number", i));
            samples[i] = value;
        } else if (f.bits == 8) {
            // Silence is 128: byte 0 gives -1, 128 gives 0 and 255 gives 0.9921875.
            samples[i] = (static_cast<float>(data[at]) - 128.0f) / 128.0f;  // 8-bit PCM is unsigned
        } else {
            // The cast to int16_t brings back the sign: 0x8000 becomes -32768 and so -1, while
            // 0x7FFF gives just under 1.
            samples[i] = static_cast<float>(static_cast<int16_t>(ReadU16(data, at))) / 32768.0f;
        }
    }
    return samples;
}

struct WavContent {
    std::vector<float> samples;
    int channels = 0;
    int sampleRate = 0;
};

// Everything the clip's constructor checks is checked here first, so every error names the file.
WavContent ParseWav(std::span<const uint8_t> bytes, const std::string& name) {
    if (bytes.size() < 12) Fail(name, fmt::format("{} bytes are too short for a WAV file", bytes.size()));
    if (!IdIs(bytes, 0, "RIFF")) Fail(name, "not a RIFF file");
    if (!IdIs(bytes, 8, "WAVE")) Fail(name, "a RIFF file but not WAVE audio");

    std::optional<Format> format;
    // A view into the caller's bytes, decoded only after the loop, so the data chunk may come
    // before the fmt chunk. The optional tells a missing chunk from an empty one.
    std::optional<std::span<const uint8_t>> data;
    // The walk starts after the 12-byte RIFF header and is bounded by the real byte count; the
    // size stated in that header is not read.
    size_t at = 12;
    while (at < bytes.size()) {
        if (bytes.size() - at < 8) Fail(name, fmt::format("a chunk header at byte {} is cut short", at));
        const uint32_t size = ReadU32(bytes, at + 4);
        const size_t body = at + 8;
        // Compared with what remains rather than adding size to body, so a huge claimed size
        // cannot wrap round.
        if (size > bytes.size() - body)
            Fail(name, fmt::format("the '{}' chunk at byte {} claims {} bytes but only {} remain",
                                   std::string(reinterpret_cast<const char*>(bytes.data() + at), 4), at, size,
                                   bytes.size() - body));
        auto chunk = bytes.subspan(body, size);
        if (IdIs(bytes, at, "fmt ")) {
            if (format) Fail(name, "the file has two fmt chunks");
            format = ReadFormat(chunk, name);
        } else if (IdIs(bytes, at, "data")) {
            if (data) Fail(name, "the file has two data chunks");
            data = chunk;
        }
        // Chunks are padded to an even length; the pad byte may be missing at the very end.
        at = body + size + (size & 1u);
    }
    if (!format) Fail(name, "the file has no fmt chunk");
    if (!data) Fail(name, "the file has no data chunk");
    // Zero bytes would pass the whole-frames check in DecodeSamples, so emptiness needs its own
    // test.
    if (data->empty()) Fail(name, "the data chunk is empty");
    return {DecodeSamples(*data, *format, name), format->channels, format->sampleRate};
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : _name(std::move(name)), _samples(std::move(samples)), _channels(channels), _sampleRate(sampleRate) {
    // Comes before the frame check below, which would otherwise divide by a channel count of 0.
    // The checks read the members because the name and samples parameters have been moved from.
    if (_channels < 1 || _channels > MaxChannels)
        Fail(_name, fmt::format("{} channels are not supported (only mono and stereo)", _channels));
    if (_sampleRate <= 0) Fail(_name, fmt::format("the sample rate must be positive, not {}", _sampleRate));
    if (_samples.empty()) Fail(_name, "the clip has no samples");
    if (_samples.size() % static_cast<size_t>(_channels) != 0)
        Fail(_name, fmt::format("{} samples are not a whole number of {}-channel frames", _samples.size(), _channels));
    for (size_t i = 0; i < _samples.size(); ++i)
        if (!std::isfinite(_samples[i])) Fail(_name, fmt::format("sample {} is not a finite number", i));
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                                   int sampleRate) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels, sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::span<const uint8_t> bytes, std::string name) {
    // Parsing comes before the name is moved, since errors need it. The samples are decoded into
    // their own vector, so the clip does not refer to bytes afterwards.
    WavContent wav = ParseWav(bytes, name);
    return Create(std::move(name), std::move(wav.samples), wav.channels, wav.sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) Fail(path.string(), "the file cannot be opened");
    // Read in one piece: byte by byte was most of a clip's load.
    std::ostringstream whole;
    // An empty file inserts nothing here and is refused by ParseWav as too short.
    whole << file.rdbuf();
    if (file.bad()) Fail(path.string(), "the file cannot be read");
    const std::string bytes = whole.str();
    // Errors name the path; the clip is named after the stem for play logs and look-ups.
    WavContent wav = ParseWav({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, path.string());
    return Create(path.stem().string(), std::move(wav.samples), wav.channels, wav.sampleRate);
}

}  // namespace engine
