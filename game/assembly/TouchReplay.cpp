// Checking, feeding and judging a replay.
#include "game/assembly/TouchReplay.h"

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/input/Gestures.h"
#include "framework/save/SaveSystem.h"

namespace house {

// Checks a recording against the present context, plays its frames through Gestures and judges the
// save file left behind. Refusal seeds the random numbers, Install hands over the source, and
// CompareEnd looks at the save only if the source has no fault and has played to its end. The
// recording has to be initialized before the source, which is built from its frames.
TouchReplay::TouchReplay(TouchRecording recording)
    : _recording(std::move(recording)),
      _saveFile(orvo::SaveSystem::SaveFullPath()),
      _source(std::make_shared<engine::ReplayFingerSource>(_recording.frames)) {}

std::string TouchReplay::Refusal(const std::string& contentDigest, std::optional<int> startLevel) {
    engine::Random::SetSeed(_recording.start.seed);
    return _recording.RefusalFor(contentDigest, TouchRecordingStart::Capture(startLevel));
}

void TouchReplay::Install() { engine::Gestures::SetSource(_source); }

std::string TouchReplay::CompareEnd() const {
    if (!fault().empty()) return "the replay fell out of step: " + fault();
    if (!Done()) return fmt::format("the replay stopped after {} of {} frames", played(), _recording.frames.size());
    const std::optional<std::vector<uint8_t>> save = TouchRecording::ReadSaveFile(_saveFile);
    if (save == _recording.endSave) return {};
    if (!save) return "the recorded session left a save file; the replay left none";
    if (!_recording.endSave) return "the replay left a save file; the recorded session left none";
    // Stops at the first differing byte or at the end of the shorter file: 100 bytes that match
    // the beginning of a recorded 120 are reported as differing from byte 100.
    size_t at = 0;
    while (at < save->size() && at < _recording.endSave->size() && (*save)[at] == (*_recording.endSave)[at]) ++at;
    return fmt::format("the save file differs from the recorded one from byte {} ({} bytes, recorded {})", at,
                       save->size(), _recording.endSave->size());
}

}  // namespace house
