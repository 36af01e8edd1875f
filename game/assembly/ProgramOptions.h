// The game program's command line:
//
//     house [--headless] [--level N] [--reset-save] [--log-level LEVEL]
//           [--autoplay N|all [--let-time-run-out]] [--record FILE | --replay FILE] [--watch]
//           [--data-dir DIR] [--content-dir DIR]
//           [--screenshot-at MOMENT:FILE ...] [--ads dev|desktop] [window flags]
//     house --help | --version
//
// --autoplay plays N levels (or every level from the saved progress to the end of the list) with
// scripted fingers, headless or visibly in the window. Flags this parser does not know are handed back in
// `rest`, for the window backend to read.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/assembly/GameMoment.h"

namespace house {

// A flag with a missing or malformed value; the message names the flag and what it expects.
class ProgramOptionsError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

struct AutoplayRequest {
    bool all = false;  // every level from the saved progress to the end of the list
    int levels = 0;    // otherwise this many, at least 1
    // --let-time-run-out: the first timed level is lost once by the clock, then retried and won.
    bool letTimeRunOut = false;
    bool operator==(const AutoplayRequest&) const = default;
};

// A picture of the window to write the first time a moment of play comes.
struct MomentShot {
    GameMoment moment = GameMoment::TrayShown;
    std::filesystem::path file;
    bool operator==(const MomentShot&) const = default;
};

struct ProgramOptions {
    bool headless = false;
    bool help = false;
    bool version = false;
    // --level N: play starts at the level the player sees as number N (from 1).
    std::optional<int> startLevel;
    // --reset-save: start from a fresh save; the old file stays beside it as a backup.
    bool resetSave = false;
    // --log-level: the lowest kind of message still logged, in place of the application settings'.
    std::optional<engine::LogType> logLevel;
    std::optional<AutoplayRequest> autoplay;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;
    // --screenshot-at MOMENT:FILE, any number of times; window runs only.
    std::vector<MomentShot> screenshotsAt;
    // --record FILE: every frame's touches and the start and end of the session go to FILE.
    std::optional<std::filesystem::path> record;
    // --replay FILE: the session recorded in FILE is played back instead of real touches.
    std::optional<std::filesystem::path> replay;
    // --watch: in the window, the level loads again when a file under the content folder changes.
    bool watch = false;
    // --finger-cursor: in the window, a finger picture follows the pointer (for recordings).
    bool fingerCursor = false;
    // --ads dev: the ads bridge's development mode, the ad service never reached; --ads desktop
    // (the default): the desktop's own ad service.
    bool adsDevelopmentMode = false;
    std::vector<std::string> rest;

    // args without the program name; throws ProgramOptionsError.
    static ProgramOptions Parse(const std::vector<std::string>& args);
    // Every flag, grouped, one line each (the window's flags are the backend's to list).
    static const char* Usage();
};

// The folder a headless run keeps its save file in when no --data-dir is given.
inline constexpr const char* kHeadlessDataDir = "house-data";

// The content folder for a program at programDir: the first "content" folder holding levels.json
// in programDir, its parents (up to four levels) or the working directory; none when there is none.
std::optional<std::filesystem::path> FindGameContent(const std::filesystem::path& programDir);

}  // namespace house
