// Recording a session and writing it out.
#include "game/assembly/TouchRecorder.h"

#include "engine/input/Gestures.h"
#include "framework/save/SaveSystem.h"

namespace house {

// Shares one recording source with Gestures, so the frames read during play gather there until
// Finish copies them out, adds the save file left on disk and writes the recording.
TouchRecorder::TouchRecorder(std::string contentDigest, std::optional<int> startLevel,
                             std::shared_ptr<engine::FingerSource> fingers)
    : _saveFile(orvo::SaveSystem::SaveFullPath()),
      _source(std::make_shared<engine::RecordingFingerSource>(std::move(fingers))) {
    _recording.content = std::move(contentDigest);
    _recording.start = TouchRecordingStart::Capture(startLevel);
    engine::Gestures::SetSource(_source);
}

void TouchRecorder::Finish(const std::filesystem::path& file) {
    _recording.frames = _source->frames();
    // Goes through the path kept since construction, because SaveSystem may no longer be there to
    // work it out.
    _recording.endSave = TouchRecording::ReadSaveFile(_saveFile);
    _recording.Write(file);
}

}  // namespace house
