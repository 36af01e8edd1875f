// The game program's command line:
//
//     house [--headless] [--autoplay N|all [--let-time-run-out]] [--data-dir DIR] [--content-dir DIR]
//           [--screenshot-at MOMENT:FILE ...] [window flags]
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
    std::optional<AutoplayRequest> autoplay;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;
    // --screenshot-at MOMENT:FILE, any number of times; window runs only.
    std::vector<MomentShot> screenshotsAt;
    // --finger-cursor: in the window, a finger picture follows the pointer (for recordings).
    bool fingerCursor = false;
    std::vector<std::string> rest;

    // args without the program name; throws ProgramOptionsError.
    static ProgramOptions Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

// The folder a headless run keeps its save file in when no --data-dir is given.
inline constexpr const char* kHeadlessDataDir = "house-data";

// The content folder for a program at programDir: the first "content" folder holding levels.json
// in programDir, its parents (up to four levels) or the working directory; none when there is none.
std::optional<std::filesystem::path> FindGameContent(const std::filesystem::path& programDir);

}  // namespace house
