// Flag parsing for windowed runs.
#include "backends/sdl/SdlOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace engine {
namespace {

// Turns command-line words into an SdlOptions in one pass from left to right: a flag that takes a
// value consumes the next word, and unclaimed words go to rest. The helpers check their values
// strictly and throw on the first bad one, so a caller never receives half-filled options. A last
// check after the pass covers the two flags that depend on each other, whatever their order.
int ParseInt(std::string_view text, const std::string& flag, const char* expected) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // 12px, which parses as 12 and stops at p. Empty text, a leading plus sign and numbers too
    // large for int are caught by error.
    if (error != std::errc() || end != text.data() + text.size())
        throw SdlOptionsError(flag + " expects " + expected + ", not '" + std::string(text) + "'");
    return value;
}

// "540x960": both sides between 1 and 16384 pixels.
void ParseSize(const std::string& text, SdlOptions& options) {
    const auto x = text.find('x');
    const char* expected = "WIDTHxHEIGHT in pixels, such as 540x960";
    if (x == std::string::npos)
        throw SdlOptionsError("--windowed expects " + std::string(expected) + ", not '" + text + "'");
    // The split is at the first x, so 5x6x7 leaves 6x7 on the right, which ParseInt refuses.
    const int w = ParseInt(std::string_view(text).substr(0, x), "--windowed", expected);
    const int h = ParseInt(std::string_view(text).substr(x + 1), "--windowed", expected);
    if (w < 1 || h < 1 || w > 16384 || h > 16384)
        throw SdlOptionsError("--windowed needs sides between 1 and 16384 pixels, not '" + text + "'");
    options.windowWidth = w;
    options.windowHeight = h;
}

void ParseSafeArea(const std::string& text, SdlOptions& options) {
    const char* expected = "TOP,BOTTOM,LEFT,RIGHT in pixels, such as 80,40,0,0";
    int values[4];
    std::string_view rest(text);
    for (int i = 0; i < 4; ++i) {
        const auto comma = rest.find(',');
        // Each of the first three numbers must have a comma after it and the fourth must not:
        // 80,40,0 fails at i = 2 and 80,40,0,0,5 at i = 3.
        if ((i < 3) == (comma == std::string_view::npos))
            throw SdlOptionsError("--safe-area expects " + std::string(expected) + ", not '" + text + "'");
        values[i] = ParseInt(rest.substr(0, comma), "--safe-area", expected);
        if (values[i] < 0) throw SdlOptionsError("--safe-area insets cannot be negative: '" + text + "'");
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    options.safeArea = {values[0], values[1], values[2], values[3]};
}

double ParseSeconds(const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The floating-point from_chars accepts inf and nan as numbers, so they need the separate
    // finite check.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0)
        throw SdlOptionsError("--screenshot-after expects a number of seconds (0 or more), not '" + text + "'");
    return value;
}

}  // namespace

SdlOptions SdlOptions::Parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args);
}

SdlOptions SdlOptions::Parse(const std::vector<std::string>& args) {
    SdlOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Moves i onto the value, so the loop does not read that word again as a flag. The next
        // word is taken whatever it looks like, even with leading dashes.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw SdlOptionsError(flag + " needs a value");
            return args[++i];
        };
        if (flag == "--windowed")
            ParseSize(value(), options);
        else if (flag == "--fullscreen")
            options.fullscreen = true;
        else if (flag == "--overlay")
            options.overlay = true;
        else if (flag == "--data-dir") {
            options.dataDir = value();
            if (options.dataDir.empty()) throw SdlOptionsError("--data-dir needs a folder");
        } else if (flag == "--content-dir") {
            options.contentDir = value();
            if (options.contentDir.empty()) throw SdlOptionsError("--content-dir needs a folder");
        } else if (flag == "--safe-area")
            ParseSafeArea(value(), options);
        else if (flag == "--screenshot-after")
            options.screenshotAfter = ParseSeconds(value());
        else if (flag == "--screenshot") {
            options.screenshotFile = value();
            // An empty name would look like an absent --screenshot to the check after the loop.
            if (options.screenshotFile.empty()) throw SdlOptionsError("--screenshot needs a file name");
        } else
            options.rest.push_back(flag);
    }
    // Throws when exactly one of the two is set. A time of 0 still counts as set, since the
    // optional records presence, not the number.
    if (options.screenshotAfter.has_value() != !options.screenshotFile.empty())
        throw SdlOptionsError("--screenshot-after and --screenshot go together");
    return options;
}

const char* SdlOptions::Usage() {
    return "  --windowed WxH                 window size in pixels (default 540x960)\n"
           "  --fullscreen                   fill the desktop\n"
           "  --overlay                      open the debug overlay at start (F1 opens and closes it)\n"
           "  --data-dir DIR                 folder for the save file and preferences\n"
           "  --content-dir DIR              the game's content folder (fonts, sounds, textures)\n"
           "  --safe-area TOP,BOTTOM,LEFT,RIGHT  simulated unsafe border in pixels\n"
           "  --screenshot-after SECONDS     with --screenshot: take a picture, then quit\n"
           "  --screenshot FILE.png          where that picture goes\n";
}

}  // namespace engine
