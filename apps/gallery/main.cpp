// The framework's widget gallery: a coin panel counting and receiving coins that fly from a chest
// in the world, text and emoji bubbles, and a toast, run by a showcase script of its own. A game
// developer starts from it to see each widget at work and how it is set up (GalleryScene.cpp).
//
//   gallery [--headless] [--screenshot-at MOMENT:FILE]... [--data-dir DIR] [window flags]
//
// In the window the showcase repeats until the window is closed; with --screenshot-at it runs once,
// writes each picture the first time its moment comes (coins, counting, counted, bubbles, toast)
// and quits. Headless it runs once with a fixed time step and prints each moment.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "GalleryScene.h"
#include "GalleryScript.h"
#include "backends/headless/HeadlessRuntime.h"
#include "backends/sdl/SdlOptions.h"
#include "backends/sdl/SdlPlatform.h"
#include "engine/core/Time.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/DoubleExtentions.h"

namespace {

constexpr const char* kProductName = "Gallery";
// Longer than the showcase takes, even at a slow frame rate.
constexpr double kTimeoutSeconds = 60;
// Frames the world stands still for a picture: the one the picture is taken of, and one more.
constexpr int kFrozenFrames = 2;

struct Shot {
    gallery::GalleryMoment moment;
    std::filesystem::path file;
    bool taken = false;
};

struct Options {
    bool headless = false;
    bool help = false;
    std::filesystem::path dataDir;
    std::vector<Shot> shots;
    std::vector<std::string> rest;  // the window's flags
};

struct OptionsError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

Options Parse(const std::vector<std::string>& args) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw OptionsError(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--data-dir") {
            options.dataDir = value();
        } else if (arg == "--screenshot-at") {
            const std::string& shot = value();
            const size_t colon = shot.find(':');
            const auto moment = gallery::GalleryMomentNamed(shot.substr(0, colon));
            if (colon == std::string::npos || !moment || colon + 1 == shot.size())
                throw OptionsError(
                    "--screenshot-at takes MOMENT:FILE with a moment of coins, counting, counted, "
                    "bubbles or toast, not '" +
                    shot + "'");
            options.shots.push_back({*moment, shot.substr(colon + 1)});
        } else {
            options.rest.push_back(arg);
        }
    }
    if (options.headless && !options.shots.empty()) throw OptionsError("--screenshot-at needs the window");
    if (options.headless && !options.rest.empty())
        throw OptionsError("unknown argument '" + options.rest.front() + "'");
    return options;
}

std::string PanelText(const gallery::GalleryScene& scene) {
    const orvo::CurrencyPanelHandler* panel = scene.panel.Get();
    return panel && panel->currencyText ? panel->currencyText->text() : std::string("(none)");
}

int CoinsInFlight(const gallery::GalleryScene& scene) {
    const orvo::CurrencyPanelHandler* panel = scene.panel.Get();
    if (!panel) return 0;
    int coins = 0;
    const engine::Transform& t = panel->transform();
    for (int i = 0; i < t.childCount(); ++i) coins += t.GetChild(i)->sceneObject().name() == "CurrencyParticle";
    return coins;
}

gallery::GalleryScript* Boot() {
    auto* script = engine::SceneObject::Create("Gallery Script")->AddComponent<gallery::GalleryScript>();
    script->scene = gallery::GalleryScene::Build();
    return script;
}

int RunHeadless(const Options& options) {
    const std::filesystem::path data =
        options.dataDir.empty() ? std::filesystem::temp_directory_path() / "gallery-data" : options.dataDir;
    engine::HeadlessSettings settings;
    settings.dataFolder = data.string();
    settings.productName = kProductName;
    settings.screenWidth = 540;
    settings.screenHeight = 960;
    engine::HeadlessRuntime runtime(settings);
    engine::Ref<gallery::GalleryScript> script = Boot();
    script->onMoment = [script](gallery::GalleryMoment moment) {
        std::printf("gallery: %s at %.2f s: %d coins in flight, the panel shows %s\n",
                    std::string(gallery::GalleryMomentName(moment)).c_str(), engine::Time::time(),
                    CoinsInFlight(script->scene), PanelText(script->scene).c_str());
    };
    if (!runtime.RunUntil([&] { return script && script->IsDone(); }, kTimeoutSeconds)) {
        std::fprintf(stderr, "gallery: the showcase did not end within %.0f s\n", kTimeoutSeconds);
        return 1;
    }
    runtime.RunFrames(2);
    std::printf("gallery: the showcase ended; the panel shows %s\n", PanelText(script->scene).c_str());
    return 0;
}

int RunWindowed(Options options) {
    engine::SdlOptions window = engine::SdlOptions::Parse(options.rest);
    if (!window.rest.empty()) throw OptionsError("unknown argument '" + window.rest.front() + "'");
    if (!options.dataDir.empty()) window.dataDir = options.dataDir.string();
    window.productName = kProductName;
    engine::SdlPlatform platform(window);
    std::vector<Shot>& shots = options.shots;
    bool ended = false;
    const int loop = platform.Run([&] {
        gallery::GalleryScript* script = Boot();
        script->repeat = shots.empty();
        // The world stands still while a picture is taken, so the picture shows the moment itself
        // however slowly the window draws.
        int frozenFrames = 0;
        script->onMoment = [&](gallery::GalleryMoment moment) {
            for (Shot& shot : shots)
                if (shot.moment == moment && !shot.taken) {
                    platform.RequestScreenshot(shot.file);
                    shot.taken = true;
                    engine::Time::SetTimeScale(0);
                    frozenFrames = kFrozenFrames;
                }
        };
        if (shots.empty()) return;  // a person watches until the window closes
        const engine::Ref<gallery::GalleryScript> running = script;
        const double end = platform.Now() + kTimeoutSeconds;
        while (running && !running->IsDone() && platform.Now() < end) {
            if (!platform.StepFrame()) return;
            if (frozenFrames > 0 && --frozenFrames == 0) engine::Time::SetTimeScale(1);
        }
        // The last picture is written with the next drawn frame.
        for (int i = 0; i < 3 && platform.StepFrame(); ++i) {
        }
        ended = running && running->IsDone();
        platform.Quit();
    });
    int status = loop != 0 ? 1 : 0;
    for (const Shot& shot : shots)
        if (!shot.taken) {
            std::fprintf(stderr, "gallery: the moment '%s' never came; %s was not written\n",
                         std::string(gallery::GalleryMomentName(shot.moment)).c_str(), shot.file.string().c_str());
            status = 1;
        }
    if (!shots.empty() && !ended) status = 1;
    return status;
}

void PrintUsage(std::FILE* to) {
    std::fprintf(to, "usage: gallery [--headless] [--screenshot-at MOMENT:FILE]... [--data-dir DIR] [window flags]\n%s",
                 engine::SdlOptions::Usage());
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = Parse(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            PrintUsage(stdout);
            return 0;
        }
        return options.headless ? RunHeadless(options) : RunWindowed(options);
    } catch (const OptionsError& e) {
        std::fprintf(stderr, "gallery: %s\n", e.what());
        PrintUsage(stderr);
        return 2;
    } catch (const engine::SdlOptionsError& e) {
        std::fprintf(stderr, "gallery: %s\n", e.what());
        PrintUsage(stderr);
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gallery: %s\n", e.what());
        return 1;
    }
}
