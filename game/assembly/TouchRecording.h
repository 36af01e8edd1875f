// A recorded session: every frame's number, delta and touches, with what the session started from
// (the content's digest, the save file and its preferences backup, the start level, the random
// seed and the screen) and the save file it ended with. `--record FILE` writes one and
// `--replay FILE` plays it back, refusing one made on other content or from another start.
//
// The file is JSON: {"format": "house touch recording", "version": 1, "content": digest,
// "start": {...}, "frames": [[frame, delta, [[id, x, y, down], ...]], ...], "end": {"save": ...}};
// bytes are Base64 text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/input/RecordedFrame.h"

namespace house {

// A recording that cannot be read: the message names the file and, where there is one, the field.
class TouchRecordingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TouchRecordingStart {
    std::optional<std::vector<uint8_t>> saveFile;  // "Save.dat"'s bytes; none without a file
    std::optional<std::string> saveBackup;         // the preferences backup's text; none without one
    std::optional<int> startLevel;                 // --level
    uint32_t seed = 0;                             // a replay seeds itself with it rather than refusing
    int screenWidth = 0;
    int screenHeight = 0;
    float screenDpi = 0;
    engine::Rect safeArea;
    bool operator==(const TouchRecordingStart&) const = default;

    // What the current context starts from: its data folder, preferences, seed and screen.
    static TouchRecordingStart Capture(std::optional<int> startLevel);
};

struct TouchRecording {
    static constexpr const char* FORMAT = "house touch recording";
    static constexpr int VERSION = 1;

    std::string content;
    TouchRecordingStart start;
    std::vector<engine::RecordedFrame> frames;
    std::optional<std::vector<uint8_t>> endSave;  // "Save.dat" once the session went to the background

    // Written whole or not at all; throws std::runtime_error naming the file.
    void Write(const std::filesystem::path& file) const;
    static TouchRecording Read(const std::filesystem::path& file);

    // A save file's bytes straight from the disk (no engine context needed); none when there is no
    // file. Throws std::runtime_error when it is there but cannot be read.
    static std::optional<std::vector<uint8_t>> ReadSaveFile(const std::filesystem::path& file);

    // Empty when the recording plays here; else one line saying what differs.
    std::string RefusalFor(const std::string& contentDigest, const TouchRecordingStart& here) const;
};

}  // namespace house
