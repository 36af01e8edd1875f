// Command-line settings of a windowed run: window size, data folder, a simulated safe area and
// scripted screenshots. Parsing takes the flags it knows and hands every other argument back to
// the program in order, so a program can add flags of its own.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A flag with a missing or malformed value; the message names the flag and what it expects.
class SdlOptionsError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Pixels kept clear at each edge of the screen, as a notch or rounded corners would.
struct SafeAreaInsets {
    int top = 0, bottom = 0, left = 0, right = 0;
    bool operator==(const SafeAreaInsets&) const = default;
};

struct SdlOptions {
    int windowWidth = 540;  // portrait, like a phone
    int windowHeight = 960;
    bool fullscreen = false;
    // --overlay: the debug overlay is open from the first frame (F1 opens and closes it).
    bool overlay = false;
    std::string productName = "House";  // names the window and the per-user data folder
    std::string title;                  // empty: the product's name
    // Empty: the system's per-user folder for the product (SDL_GetPrefPath).
    std::string dataDir;
    // Empty: the first "content" folder found beside the program or above it.
    std::string contentDir;
    SafeAreaInsets safeArea;
    // Both set or neither: after that many seconds of real time (and at least five frames) the
    // frame is written to the file and the program quits as if the window were closed.
    std::optional<double> screenshotAfter;
    std::string screenshotFile;
    // Arguments no flag here claimed, in their order (argv[0] excluded).
    std::vector<std::string> rest;

    // Reads --windowed WxH, --fullscreen, --overlay, --data-dir DIR, --content-dir DIR, --safe-area
    // TOP,BOTTOM,LEFT,RIGHT,
    // --screenshot-after SECONDS and --screenshot FILE.png; throws SdlOptionsError on bad values.
    static SdlOptions Parse(int argc, const char* const* argv);
    static SdlOptions Parse(const std::vector<std::string>& args);
    // One line per flag, for a program's --help.
    static const char* Usage();
};

}  // namespace engine
