// `--replay FILE`: checks that a recording plays here, feeds its frames to Gestures, tells the
// driver each frame's delta, and compares the save file the replay ends with to the recorded one.
//
//     TouchReplay replay(TouchRecording::Read(file));
//     if (std::string why = replay.Refusal(digest, options.startLevel); !why.empty()) refuse(why);
//     replay.Install();
//     while (!replay.Done()) { runtime.SetFixedDelta(replay.NextDelta()); runtime.Step(); }
//     ... go to the background and quit ...
//     std::string difference = replay.CompareEnd();
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/ReplayFingerSource.h"
#include "game/assembly/TouchRecording.h"

namespace house {

class TouchReplay {
public:
    explicit TouchReplay(TouchRecording recording);

    const TouchRecording& recording() const { return _recording; }
    // Seeds the random numbers as recorded, then compares content and start with the current
    // context; empty when the recording plays here, else the reason in one line.
    std::string Refusal(const std::string& contentDigest, std::optional<int> startLevel);
    // Gestures reads the recorded frames from the next frame on.
    void Install();

    bool Done() const { return _source->Done(); }
    float NextDelta() const { return _source->NextDelta(); }
    size_t played() const { return _source->played(); }
    // Empty while the replay is in step with the recording.
    const std::string& fault() const { return _source->fault(); }

    // After the session went to the background: empty when every frame played in step and the save
    // file on disk is byte for byte the recorded end, else what differs. Needs no engine context.
    std::string CompareEnd() const;

private:
    TouchRecording _recording;
    std::filesystem::path _saveFile;
    std::shared_ptr<engine::ReplayFingerSource> _source;
};

}  // namespace house
