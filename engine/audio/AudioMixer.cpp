// Voice mixing.
#include "engine/audio/AudioMixer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Positions gather rounding error over millions of steps; a voice within this many clip frames of
// its end has ended, so a 1 s clip stops after exactly 1 s of output and not one sample later.
constexpr double EndTolerance = 1e-6;

// The loop case takes the remainder twice because C++ keeps the sign of a negative index: with 4
// frames, -1 gives -1, then 3, and 4 gives 0. Without looping, -1 becomes 0 and 4 becomes 3.
// Frames must be at least 1, which a clip guarantees by refusing to be built without samples.
int64_t WrapOrClamp(int64_t index, int64_t frames, bool loop) {
    if (loop) return ((index % frames) + frames) % frames;
    return std::clamp<int64_t>(index, 0, frames - 1);
}

// One clip channel at a fractional position, interpolated between its two neighbouring frames.
float ReadChannel(const AudioClip& clip, double position, int channel, bool loop) {
    const int64_t frames = clip.frames();
    // Floor, not a plain cast, because backwards play reaches positions between -1 and 0. At -0.25
    // the neighbours are -1 and 0 with a fraction of 0.75; a looping clip blends its last frame
    // into its first there, and a clip that plays once holds frame 0.
    const double floor = std::floor(position);
    const float frac = static_cast<float>(position - floor);
    const int64_t i0 = WrapOrClamp(static_cast<int64_t>(floor), frames, loop);
    const int64_t i1 = WrapOrClamp(static_cast<int64_t>(floor) + 1, frames, loop);
    const float a = clip.Sample(i0, channel);
    const float b = clip.Sample(i1, channel);
    return a + (b - a) * frac;
}

}  // namespace

AudioMixer::AudioMixer(int sampleRate, int channels, size_t maxVoices)
    : _sampleRate(sampleRate), _channels(channels), _maxVoices(maxVoices) {
    HOUSE_ASSERT(sampleRate > 0, "the output rate must be positive");
    HOUSE_ASSERT(channels == 1 || channels == 2, "the output is mono or stereo");
    // A wrong format would divide by zero or write past the output buffer.
    if (sampleRate <= 0)
        throw std::invalid_argument(fmt::format("An output rate of {} Hz is not positive.", sampleRate));
    if (channels != 1 && channels != 2)
        throw std::invalid_argument(fmt::format("An output of {} channels is neither mono nor stereo.", channels));
    // The output callback must never allocate; every voice slot exists from the start.
    _voices.reserve(_maxVoices);
}

VoiceId AudioMixer::Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    if (!clip) {
        Log::Warning("A voice was started without a clip; nothing plays.");
        return 0;
    }
    // Paused voices keep their slot and count here too. The limit also keeps the push below within
    // the reserved capacity, so the table never reallocates.
    if (_voices.size() >= _maxVoices) {
        Log::Warning("{} voices are already playing; '{}' does not start.", _voices.size(), clip->name());
        return 0;
    }
    Voice voice;
    voice.id = _nextId++;
    voice.settings = settings;
    // Backwards play covers the same frames in reverse: from the last one down to the first.
    voice.position = settings.pitch < 0 ? static_cast<double>(clip->frames() - 1) : 0.0;
    // The start position above reads the clip, so the pointer may be moved only after it.
    voice.clip = std::move(clip);
    _voices.push_back(std::move(voice));
    return _voices.back().id;
}

AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
    for (auto& v : _voices)
        if (v.id == voice) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId voice) const {
    for (const auto& v : _voices)
        if (v.id == voice) return &v;
    return nullptr;
}

void AudioMixer::Stop(VoiceId voice) {
    auto it = std::find_if(_voices.begin(), _voices.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it == _voices.end()) return;
    // The last voice fills the gap, so removal moves no other entry, but the order of the table
    // changes and a pointer from Find is stale afterwards. A voice that is already last skips the
    // move onto itself.
    if (&*it != &_voices.back()) *it = std::move(_voices.back());
    _voices.pop_back();
}

void AudioMixer::SetPaused(VoiceId voice, bool paused) {
    if (Voice* v = Find(voice)) v->paused = paused;
}

void AudioMixer::SetSettings(VoiceId voice, const VoiceSettings& settings) {
    // The position stays as it is, so a change of pitch, even of its sign, carries on from the
    // current frame.
    if (Voice* v = Find(voice)) v->settings = settings;
}

void AudioMixer::SetTime(VoiceId voice, double seconds) {
    if (Voice* v = Find(voice)) {
        const double frames = static_cast<double>(v->clip->frames());
        // Seconds become frames at the clip's own rate, not the output's: 0.5 s of a 22050 Hz clip
        // is position 11025.
        v->position = std::clamp(seconds * v->clip->sampleRate(), 0.0, frames);
    }
}

VoiceState AudioMixer::State(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v) return {};
    // Backwards play runs down to -1, so the position is held at 0 to keep the reported time from
    // going negative.
    const double time = std::max(0.0, v->position) / v->clip->sampleRate();
    return {.active = true, .paused = v->paused, .time = time, .settings = v->settings};
}

// Adds to what out already holds, so Mix must clear the buffer first. The position is stored back
// in the voice, and the next call continues from it.
bool AudioMixer::MixVoice(Voice& voice, float* out, size_t frames) const {
    const AudioClip& clip = *voice.clip;
    const VoiceSettings& s = voice.settings;
    const double length = static_cast<double>(clip.frames());
    // Clip frames to advance for each output frame: a 22050 Hz clip on a 44100 Hz output steps 0.5
    // at pitch 1 and 1 at pitch 2. At pitch 0 the step is 0, neither end test below applies, and
    // the voice keeps repeating its current value until it is changed or stopped.
    const double step = static_cast<double>(clip.sampleRate()) / _sampleRate * s.pitch;
    // Linear pan: the far side fades out, the near side keeps full level.
    const float pan = std::clamp(s.pan, -1.0f, 1.0f);
    // A pan of 0.5 gives the left side 0.5 and the right side 1 times the volume. A mono output
    // uses the volume alone and ignores pan.
    const float gains[2] = {s.volume * std::min(1.0f, 1.0f - pan), s.volume * std::min(1.0f, 1.0f + pan)};
    const bool stereoClip = clip.channels() == 2;

    for (size_t f = 0; f < frames; ++f) {
        float* frame = out + f * static_cast<size_t>(_channels);
        if (_channels == 1) {
            float value = ReadChannel(clip, voice.position, 0, s.loop);
            if (stereoClip) value = 0.5f * (value + ReadChannel(clip, voice.position, 1, s.loop));
            frame[0] += value * s.volume;
        } else {
            const float left = ReadChannel(clip, voice.position, 0, s.loop);
            const float right = stereoClip ? ReadChannel(clip, voice.position, 1, s.loop) : left;
            frame[0] += left * gains[0];
            frame[1] += right * gains[1];
        }
        voice.position += step;
        if (step > 0 && voice.position >= length - EndTolerance) {
            if (!s.loop) return false;
            // Takes off as many whole lengths as were passed, since a large step can cross a short
            // clip more than once: with length 100, 250 becomes 50. A position a hair below the
            // end counts as the end and would come out slightly negative, hence the lower bound of
            // 0.
            voice.position =
                std::max(0.0, voice.position - length * std::floor((voice.position + EndTolerance) / length));
        } else if (step < 0 && voice.position <= -1.0 + EndTolerance) {
            if (!s.loop) return false;
            // The mirror image of the forward wrap. Backwards play ends at -1 rather than 0, so
            // that frame 0 gets its full turn: with length 100, -1 becomes 99 and -1.5 becomes
            // 98.5.
            voice.position += length * std::ceil((-1.0 + EndTolerance - voice.position) / length);
        }
    }
    return true;
}

void AudioMixer::Mix(float* out, size_t frames) {
    const size_t count = frames * static_cast<size_t>(_channels);
    std::fill(out, out + count, 0.0f);
    for (size_t i = 0; i < _voices.size();) {
        Voice& v = _voices[i];
        // A paused voice is not mixed, so its position stands still and it cannot end.
        if (v.paused || MixVoice(v, out, frames)) {
            ++i;
            continue;
        }
        // The last voice takes this slot and has not been mixed yet, so i stays put to visit it
        // next.
        if (&v != &_voices.back()) v = std::move(_voices.back());
        _voices.pop_back();
    }
    // Clamped only once all voices are summed, so loud voices of opposite sign can still cancel
    // out.
    for (size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
