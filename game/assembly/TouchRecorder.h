// `--record FILE`: captures the start, records every frame the fingers are read in, and at the end
// adds the save file the session left and writes the recording.
//
//     TouchRecorder recorder(ContentDigest::Of(folder), options.startLevel, platformFingers);
//     ... boot and play; the session goes to the background and quits ...
//     recorder.Finish("bug.touches");
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/RecordingFingerSource.h"
#include "game/assembly/TouchRecording.h"

namespace house {

class TouchRecorder {
public:
    // Captures the current context's start and puts the recording source in front of fingers in
    // Gestures. Make it after the platform is up (and any --reset-save) and before the first frame.
    TouchRecorder(std::string contentDigest, std::optional<int> startLevel,
                  std::shared_ptr<engine::FingerSource> fingers);

    // The source Gestures reads; give a bot's fingers to it with SetInner to keep recording.
    engine::RecordingFingerSource& source() { return *_source; }
    size_t frameCount() const { return _source->frames().size(); }

    // Reads the save file now on disk as the end and writes the recording; needs no engine
    // context (the platform may be gone). Throws std::runtime_error naming the file.
    void Finish(const std::filesystem::path& file);

private:
    TouchRecording _recording;
    std::filesystem::path _saveFile;
    std::shared_ptr<engine::RecordingFingerSource> _source;
};

}  // namespace house
