// Reading the game program's flags.
#include "game/assembly/ProgramOptions.h"

#include <charconv>
#include <system_error>
#include <utility>

namespace house {
namespace {

// Steps i onto the value, so that the loop in Parse moves past both: for {"--level", "3"} it is
// called with i = 0, returns "3" and leaves i at 1. The result refers into args and lives only as
// long as that list. A value with a single dash, such as "-5", passes here and is left to the
// flag's own parser.
const std::string& ValueOf(const std::vector<std::string>& args, size_t& i, const char* expects) {
    // A flag in the value's place means the value was left out, not that it names a flag.
    if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--"))
        throw ProgramOptionsError(args[i] + " expects " + expects);
    return args[++i];
}

AutoplayRequest ParseAutoplay(const std::string& text) {
    if (text == "all") return {.all = true};
    int levels = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), levels);
    // from_chars stops at the first character that is no digit, so end must reach the end of the
    // text: "3x" reads 3 but is refused. A number too large for int comes back as an error, and
    // "+3" or " 3" don't parse at all.
    if (error != std::errc() || end != text.data() + text.size() || levels < 1)
        throw ProgramOptionsError("--autoplay expects a number of levels from 1, or 'all', not '" + text + "'");
    return {.levels = levels};
}

int ParseLevelNumber(const std::string& text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The same strict reading as for --autoplay: the whole text must be one number that fits an
    // int, so "2.5", "0" and "-1" are all refused.
    if (error != std::errc() || end != text.data() + text.size() || number < 1)
        throw ProgramOptionsError("--level expects a level number from 1, not '" + text + "'");
    return number;
}

engine::LogType ParseLogLevel(const std::string& text) {
    static constexpr std::pair<const char*, engine::LogType> kLevels[] = {
        {"error", engine::LogType::Error},
        {"warning", engine::LogType::Warning},
        {"info", engine::LogType::Log},
        {"all", engine::LogType::Exception},
    };
    // Names match exactly, in lower case. The message below spells the names out separately from
    // the table, so a new level has to be added to both.
    for (const auto& [name, type] : kLevels)
        if (text == name) return type;
    throw ProgramOptionsError("--log-level expects one of error, warning, info, all, not '" + text + "'");
}

MomentShot ParseMomentShot(const std::string& text) {
    const size_t colon = text.find(':');
    // Only the first colon splits, so the file part may hold more of them: "held:C:/a.png" gives
    // "held" and "C:/a.png". Without a colon, substr takes the whole text as the name, and the
    // check below refuses it even if it names a moment.
    const std::string name = text.substr(0, colon);
    const std::optional<GameMoment> moment = ParseGameMoment(name);
    // A text ending in its first colon, such as "held:", has no file name and is refused too.
    if (colon == std::string::npos || !moment || colon + 1 == text.size())
        throw ProgramOptionsError("--screenshot-at expects MOMENT:FILE with MOMENT one of " +
                                  std::string(GameMomentNames()) + ", not '" + text + "'");
    return {.moment = *moment, .file = text.substr(colon + 1)};
}

bool ParseAdsMode(const std::string& text) {
    if (text != "dev" && text != "desktop")
        throw ProgramOptionsError("--ads expects 'dev' or 'desktop', not '" + text + "'");
    return text == "dev";
}

}  // namespace

// Reads all arguments first and checks combinations afterwards, so the order of flags doesn't
// matter. A flag given twice keeps its last value, except --screenshot-at, which adds a shot each
// time. --help and --version don't end the reading: a bad value or a clash elsewhere still throws.
ProgramOptions ProgramOptions::Parse(const std::vector<std::string>& args) {
    ProgramOptions options;
    // Kept apart from options.autoplay until the loop is done, since --autoplay may come later and
    // assigns a whole new request, which would wipe the setting.
    bool letTimeRunOut = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless")
            options.headless = true;
        else if (arg == "--help" || arg == "-h")
            options.help = true;
        else if (arg == "--version")
            options.version = true;
        else if (arg == "--level")
            options.startLevel = ParseLevelNumber(ValueOf(args, i, "a level number"));
        else if (arg == "--reset-save")
            options.resetSave = true;
        else if (arg == "--log-level")
            options.logLevel = ParseLogLevel(ValueOf(args, i, "error, warning, info or all"));
        else if (arg == "--autoplay")
            options.autoplay = ParseAutoplay(ValueOf(args, i, "a number of levels or 'all'"));
        else if (arg == "--let-time-run-out")
            letTimeRunOut = true;
        else if (arg == "--data-dir")
            options.dataDir = ValueOf(args, i, "a folder");
        else if (arg == "--content-dir")
            options.contentDir = ValueOf(args, i, "a folder");
        else if (arg == "--record")
            options.record = ValueOf(args, i, "a file to write the recording to");
        else if (arg == "--replay")
            options.replay = ValueOf(args, i, "a recording to play back");
        else if (arg == "--watch")
            options.watch = true;
        else if (arg == "--finger-cursor")
            options.fingerCursor = true;
        else if (arg == "--ads")
            options.adsDevelopmentMode = ParseAdsMode(ValueOf(args, i, "'dev' or 'desktop'"));
        else if (arg == "--screenshot-at")
            options.screenshotsAt.push_back(ParseMomentShot(ValueOf(args, i, "MOMENT:FILE")));
        else
            options.rest.push_back(arg);
    }
    if (letTimeRunOut && !options.autoplay) throw ProgramOptionsError("--let-time-run-out needs --autoplay");
    if (options.autoplay) options.autoplay->letTimeRunOut = letTimeRunOut;
    if (options.headless && !options.screenshotsAt.empty())
        throw ProgramOptionsError("--screenshot-at needs a window; leave out --headless");
    if (options.headless && options.watch) throw ProgramOptionsError("--watch needs a window; leave out --headless");
    if (options.headless && options.fingerCursor)
        throw ProgramOptionsError("--finger-cursor needs a window; leave out --headless");
    if (options.record && options.replay)
        throw ProgramOptionsError("--record and --replay go one at a time; record the replay's session anew instead");
    if (options.replay && options.autoplay)
        throw ProgramOptionsError("--replay plays the recorded touches; leave out --autoplay");
    // In a window run the unknown arguments stay in rest for the window backend. A headless run
    // has no such reader, so the first one left over is reported here instead of being ignored.
    if (options.headless && !options.rest.empty())
        throw ProgramOptionsError("unknown argument '" + options.rest.front() + "'");
    return options;
}

// One string literal joined from the pieces, so the caller has nothing to free. The text is
// written by hand: a flag added to Parse needs its line here too.
const char* ProgramOptions::Usage() {
    return "Play:\n"
           "  --level N             start at level number N (the number the player sees, from 1)\n"
           "  --reset-save          start from a fresh save; the old one is kept beside it as Save.dat.bak\n"
           "  --data-dir DIR        where the save file lives (headless default: ./house-data)\n"
           "  --content-dir DIR     the content folder (default: the nearest 'content' with levels.json)\n"
           "Running:\n"
           "  --headless            run without a window (fixed time steps)\n"
           "  --log-level LEVEL     the lowest kind still logged: error, warning, info or all\n"
           "  --version             print the program's version and stop\n"
           "  --help, -h            print this list and stop\n"
           "Developer tools:\n"
           "  --autoplay N|all      play N levels, or every level to the end of the list, by the bot\n"
           "  --let-time-run-out    with --autoplay: lose the first timed level once by the clock, retry it\n"
           "  --record FILE         write every touch of the session, its start and its end save to FILE\n"
           "  --replay FILE         play the session in FILE back (window or headless) and check that it\n"
           "                        ends with the recorded save; refused on other content or another start\n"
           "  --watch               in the window: load the level again when a file under the content\n"
           "                        folder changes; a broken edit lists its problems and keeps the level\n"
           "  --screenshot-at MOMENT:FILE  in the window: write FILE (PNG) the first time MOMENT comes:\n"
           "                        loading (the opening loader), tray (a level ready), playing (the\n"
           "                        play window), held (a room gray over the board), toast (a message\n"
           "                        shown), won (the finished house, confetti), failed, slide (level 1's\n"
           "                        hand half way), tap (level 2's hand tapping), counting (a timed\n"
           "                        level's clock running); may be repeated\n"
           "  --finger-cursor       in the window: a finger follows the pointer (for recordings)\n"
           "  --ads dev|desktop     dev: ads in development mode, no ad service; desktop (default): the\n"
           "                        desktop ad service, drawn as a card in the window\n";
}

std::optional<std::filesystem::path> FindGameContent(const std::filesystem::path& programDir) {
    std::error_code error;
    // The overload taking an error code returns false instead of throwing, so an unreadable folder
    // counts as one without content and the search goes on.
    auto holdsContent = [&](const std::filesystem::path& dir) {
        return std::filesystem::is_regular_file(dir / "content" / "levels.json", error);
    };
    std::filesystem::path dir = programDir;
    // Level 0 is programDir itself, then come up to four parents: from /a/b/c/d/e/f the last
    // folder tried is /a/b. A relative path runs out sooner, as the parent of "build" is empty,
    // which ends the loop.
    for (int level = 0; level <= 4 && !dir.empty(); ++level) {
        if (holdsContent(dir)) return dir / "content";
        // The root folder is its own parent; without this stop it would be tried again for the
        // remaining levels.
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    // The working directory comes last, so content near the program wins over it. The call resets
    // error, which may still hold a failure from the search above; the check after it therefore
    // concerns this call alone.
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    if (!error && holdsContent(cwd)) return cwd / "content";
    return std::nullopt;
}

}  // namespace house
