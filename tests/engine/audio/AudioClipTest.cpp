// Clips from samples and from WAV bytes made here byte by byte, and the errors for bad files.
#include "engine/audio/AudioClip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "support/WorldTest.h"

namespace {

using engine::AudioClip;
using engine::AudioClipError;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

using Bytes = std::vector<uint8_t>;

// The tests build WAV files in memory, low byte first, and check what the clip reader makes of
// them. Integers and ids are packed into chunks, and chunks are wrapped into a RIFF container
// whose bytes go to FromWav or, through a file on disk, to LoadWav. Good input is compared by its
// float samples, channels and rate; bad input must throw an AudioClipError that names the source
// and the reason. Damaged files are made by altering a well-formed one, so a single rule is broken
// at a time.
void PutU16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(Bytes& b, uint32_t v) {
    PutU16(b, v & 0xFFFF);
    PutU16(b, v >> 16);
}
// Takes exactly four characters and writes no terminator, so shorter ids carry a trailing space,
// as in "fmt ".
void PutId(Bytes& b, const char* id) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(id[i]));
}

// The size field counts the body without its pad byte: a body of 3 bytes is stored with size 3 but
// takes up 4, which keeps the next chunk at an even offset.
void PutChunk(Bytes& b, const char* id, const Bytes& body) {
    PutId(b, id);
    PutU32(b, static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
}

// Writes the 16-byte basic form. The byte rate and block size are derived, so they agree with the
// other fields: 2 channels of 16 bits at 8000 Hz give 32000 bytes per second and blocks of 4
// bytes.
Bytes FmtBody(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
    Bytes f;
    PutU16(f, format);
    PutU16(f, channels);
    PutU32(f, rate);
    PutU32(f, rate * channels * bits / 8);
    PutU16(f, static_cast<uint16_t>(channels * bits / 8));
    PutU16(f, bits);
    return f;
}

Bytes Riff(const Bytes& chunks, const char* kind = "WAVE") {
    Bytes b;
    PutId(b, "RIFF");
    // The RIFF size covers what follows it: the four bytes of the kind plus the chunks.
    PutU32(b, static_cast<uint32_t>(chunks.size() + 4));
    PutId(b, kind);
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}

Bytes Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const Bytes& data) {
    Bytes chunks;
    PutChunk(chunks, "fmt ", FmtBody(format, channels, rate, bits));
    PutChunk(chunks, "data", data);
    return Riff(chunks);
}

Bytes Pcm16(std::initializer_list<int> values) {
    Bytes b;
    // Narrowing to a signed 16-bit value first and then reading it as unsigned keeps the two's
    // complement bits: -100 becomes 0xFF9C.
    for (int v : values) PutU16(b, static_cast<uint16_t>(static_cast<int16_t>(v)));
    return b;
}

Bytes Floats(std::initializer_list<float> values) {
    Bytes b;
    for (float v : values) {
        uint32_t bits;
        // Copies the bit pattern instead of converting the number, so 0.25 is stored as 0x3E800000
        // and a NaN reaches the reader intact.
        std::memcpy(&bits, &v, sizeof bits);
        PutU32(b, bits);
    }
    return b;
}

TEST(AudioClip, ReadsSixteenBitMono) {
    auto clip = AudioClip::FromWav(Wav(1, 1, 8000, 16, Pcm16({0, 16384, -32768, 32767})), "beep");
    EXPECT_EQ(clip->name(), "beep");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sampleRate(), 8000);
    EXPECT_EQ(clip->frames(), 4);
    EXPECT_DOUBLE_EQ(clip->length(), 4.0 / 8000);
    // Samples are divided by 32768, so the lowest value maps to exactly -1 while the highest,
    // 32767, stays just below 1.
    EXPECT_THAT(clip->samples(), ElementsAre(0.0f, 0.5f, -1.0f, 32767.0f / 32768));
}

TEST(AudioClip, ReadsUnsignedEightBitStereo) {
    auto clip = AudioClip::FromWav(Wav(1, 2, 22050, 8, Bytes{128, 255, 0, 192}), "pair");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frames(), 2);
    // Eight-bit samples are unsigned with silence at 128. Each becomes (value - 128) / 128, so 192
    // gives 0.5 and 0 gives -1.
    EXPECT_THAT(clip->samples(), ElementsAre(0.0f, 127.0f / 128, -1.0f, 0.5f));
    EXPECT_FLOAT_EQ(clip->Sample(1, 1), 0.5f);
}

TEST(AudioClip, ReadsFloatStereoAndTheExtensibleForm) {
    auto plain = AudioClip::FromWav(Wav(3, 2, 48000, 32, Floats({0.25f, -0.5f, 1.0f, 0.0f})), "f");
    EXPECT_THAT(plain->samples(), ElementsAre(0.25f, -0.5f, 1.0f, 0.0f));

    // The extensible tag does not name the sample format itself; the reader has to take it from
    // the start of the sub-format. The extension's 22 bytes are 2 for the valid bits, 4 for the
    // speaker mask and 16 for the sub-format.
    Bytes fmt = FmtBody(0xFFFE, 2, 48000, 32);
    PutU16(fmt, 22);  // extension size
    PutU16(fmt, 32);  // valid bits
    PutU32(fmt, 3);   // front left and right
    PutU16(fmt, 3);   // sub-format: IEEE float, then the rest of the GUID
    for (int i = 0; i < 14; ++i) fmt.push_back(0);
    Bytes chunks;
    PutChunk(chunks, "fmt ", fmt);
    PutChunk(chunks, "data", Floats({0.25f, -0.5f}));
    auto extensible = AudioClip::FromWav(Riff(chunks), "x");
    EXPECT_THAT(extensible->samples(), ElementsAre(0.25f, -0.5f));
}

TEST(AudioClip, SkipsUnknownChunksIncludingOddSizedOnes) {
    Bytes chunks;
    // If the reader went by the stored size of 3 alone, it would look for the next header one byte
    // early and miss the fmt chunk.
    PutChunk(chunks, "LIST", Bytes{'a', 'b', 'c'});  // odd: a pad byte follows
    PutChunk(chunks, "fmt ", FmtBody(1, 1, 1000, 16));
    PutChunk(chunks, "cue ", Bytes(8, 7));
    PutChunk(chunks, "data", Pcm16({100, -100}));
    auto clip = AudioClip::FromWav(Riff(chunks), "tagged");
    EXPECT_EQ(clip->frames(), 2);
    EXPECT_FLOAT_EQ(clip->samples()[1], -100.0f / 32768);
}

// One refused file: a label for failure messages, the bytes, and a part of the expected error
// text.
struct BadFile {
    const char* what;
    Bytes bytes;
    const char* error;
};

std::vector<BadFile> BadFiles() {
    Bytes noFmt, noData, shortFmt, twoData;
    PutChunk(noFmt, "data", Pcm16({1}));
    PutChunk(noData, "fmt ", FmtBody(1, 1, 8000, 16));
    PutChunk(shortFmt, "fmt ", Bytes(10, 0));
    PutChunk(shortFmt, "data", Pcm16({1}));
    PutChunk(twoData, "fmt ", FmtBody(1, 1, 8000, 16));
    PutChunk(twoData, "data", Pcm16({1}));
    PutChunk(twoData, "data", Pcm16({1}));
    Bytes truncated = Wav(1, 1, 8000, 16, Pcm16({1, 2, 3, 4}));
    // The size fields keep their old values, so the data chunk still claims 8 bytes while 5 are
    // left.
    truncated.resize(truncated.size() - 3);
    Bytes badAlign = Wav(1, 1, 8000, 16, Pcm16({1}));
    // Skips the 12-byte RIFF header, the 8-byte chunk header and 12 bytes of fmt fields. The low
    // byte there was 2, for one channel of 16 bits.
    badAlign[12 + 8 + 12] = 4;  // the fmt chunk's block size
    Bytes cutHeader = Wav(1, 1, 8000, 16, Pcm16({1}));
    // Two bytes after the last chunk are too few for another 8-byte chunk header, so the file has
    // to be reported as cut.
    cutHeader.push_back('J');
    cutHeader.push_back('U');
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Cases are built to get past the checks they are not about. The RIFX file has all 12 header
    // bytes, so it fails on its id and not its length; the half frame case has 6 bytes of data
    // where a stereo frame takes 4.
    return {
        {"empty", {}, "too short for a WAV file"},
        {"another container", Riff({}, "AVI "), "a RIFF file but not WAVE audio"},
        {"not RIFF", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF file"},
        {"no fmt", Riff(noFmt), "no fmt chunk"},
        {"no data", Riff(noData), "no data chunk"},
        {"short fmt", Riff(shortFmt), "shorter than 16"},
        {"two data chunks", Riff(twoData), "two data chunks"},
        {"cut short", truncated, "claims 8 bytes but only 5 remain"},
        {"cut inside a chunk header", cutHeader, "cut short"},
        {"compressed", Wav(2, 1, 8000, 4, Bytes{1, 2}), "sample format 2 is not supported"},
        {"24-bit", Wav(1, 1, 8000, 24, Bytes{1, 2, 3}), "24-bit PCM is not supported"},
        {"64-bit float", Wav(3, 1, 8000, 64, Bytes(8, 0)), "64-bit float is not supported"},
        {"surround", Wav(1, 3, 8000, 16, Pcm16({1, 2, 3})), "3 channels are not supported"},
        {"no rate", Wav(1, 1, 0, 16, Pcm16({1})), "sample rate is 0"},
        {"block size", badAlign, "block size 4 does not match 1 channels of 16 bits"},
        {"half a frame", Wav(1, 2, 8000, 16, Pcm16({1, 2, 3})), "not a whole number of 4-byte frames"},
        {"no samples", Wav(1, 1, 8000, 16, {}), "data chunk is empty"},
        {"not a number", Wav(3, 1, 8000, 32, Floats({0.5f, nan})), "sample 1 is not a finite number"},
    };
}

TEST(AudioClip, BadFilesAreRefusedWithTheReason) {
    for (const BadFile& bad : BadFiles()) {
        // The try block sits inside the loop so that one wrongly accepted file is reported and the
        // remaining cases still run.
        try {
            AudioClip::FromWav(bad.bytes, "bad.wav");
            ADD_FAILURE() << bad.what << ": accepted";
        } catch (const AudioClipError& e) {
            EXPECT_THAT(e.what(), HasSubstr(bad.error)) << bad.what;
            EXPECT_THAT(e.what(), ::testing::StartsWith("bad.wav: ")) << bad.what;
        }
    }
}

TEST(AudioClip, SamplesMadeInCodeAreChecked) {
    // Two channels make two frames of these four samples. The calls below each break one rule: at
    // most two channels, a rate above zero, at least one sample, whole frames, and finite values.
    EXPECT_NO_THROW(AudioClip::Create("ok", {0, 0.5f, 0.5f, 0}, 2, 100));
    EXPECT_THROW(AudioClip::Create("three", {0, 0, 0}, 3, 100), AudioClipError);
    EXPECT_THROW(AudioClip::Create("rate", {0}, 1, 0), AudioClipError);
    EXPECT_THROW(AudioClip::Create("empty", {}, 1, 100), AudioClipError);
    EXPECT_THROW(AudioClip::Create("odd", {0, 0, 0}, 2, 100), AudioClipError);
    EXPECT_THROW(AudioClip::Create("inf", {std::numeric_limits<float>::infinity()}, 1, 100), AudioClipError);
}

class AudioClipFile : public testing_support::WorldTest {};

TEST_F(AudioClipFile, LoadsAFileNamedAfterItsStem) {
    const auto path = dataFolder() / "click.wav";
    const Bytes bytes = Wav(1, 1, 44100, 16, Pcm16({0, 8192, 0, -8192}));
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the clip is loaded from the same path.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto clip = AudioClip::LoadWav(path);
    EXPECT_EQ(clip->name(), "click");
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_THAT(clip->samples(), ElementsAre(0.0f, 0.25f, 0.0f, -0.25f));
}

TEST_F(AudioClipFile, CorruptAndMissingFilesNameThePath) {
    const auto corrupt = dataFolder() / "broken.wav";
    Bytes bytes = Wav(1, 1, 8000, 16, Pcm16({1, 2, 3, 4}));
    bytes.resize(bytes.size() - 5);  // the download stopped early
    std::ofstream(corrupt, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    try {
        AudioClip::LoadWav(corrupt);
        FAIL() << "a corrupt file loaded";
    } catch (const AudioClipError& e) {
        // The whole message is compared. The data chunk starts at byte 36, after the 12-byte RIFF
        // header and the fmt chunk of 8 + 16 bytes, and 3 of its 8 bytes survive the cut.
        EXPECT_EQ(std::string(e.what()),
                  corrupt.string() + ": the 'data' chunk at byte 36 claims 8 bytes but only 3 remain");
    }
    const auto missing = dataFolder() / "nothing.wav";
    try {
        AudioClip::LoadWav(missing);
        FAIL() << "a missing file loaded";
    } catch (const AudioClipError& e) {
        EXPECT_EQ(std::string(e.what()), missing.string() + ": the file cannot be opened");
    }
}

}  // namespace
