// The platform with a real window (run under a virtual X server by CTest; skipped where there is
// no display): the screen facts it reports, the order of pause, return and quit, and screenshots
// from F12 and from the program.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "backends/sdl/SdlPlatform.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

// Writes down the application hooks as they arrive and steers the loop from inside a frame.
class Recorder : public Component {
public:
    std::vector<std::string> own;
    std::vector<std::string>* log = &own;
    std::function<void(int64_t frame)> onFrame;
    void OnUpdate() override {
        if (onFrame) onFrame(Time::frameCount());
    }
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "return"); }
    void OnApplicationQuit() override {
        log->push_back(Application::isQuitting() ? "quit" : "quit without isQuitting");
    }
};

void Push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

class SdlWindow : public testing_support::WorldTest {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        WorldTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    SdlOptions Options() {
        SdlOptions o = SdlOptions::Parse(
            {"--windowed", "300x500", "--data-dir", (dataFolder() / "data").string(), "--safe-area", "40,20,10,5"});
        return o;
    }
};

TEST_F(SdlWindow, ReportsTheScreenTheSafeAreaAndTheDataFolder) {
    SdlPlatform platform(Options());
    EXPECT_TRUE(platform.HasWindow());
    EXPECT_EQ(Application::persistentDataPath(), (dataFolder() / "data").string());
    EXPECT_TRUE(std::filesystem::is_directory(dataFolder() / "data"));
    int frames = 0;
    platform.Run([&] {
        SceneObject::Create("r")->AddComponent<Recorder>()->onFrame = [&](int64_t) {
            if (++frames == 3) platform.Quit();
        };
    });
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(Application::screenWidth(), 300);
    EXPECT_EQ(Application::screenHeight(), 500);
    EXPECT_EQ(Application::safeArea(), (Rect{10, 20, 285, 440}));
    EXPECT_GE(platform.Now(), 0);
}

TEST_F(SdlWindow, PauseAndReturnOnceEachThenPauseBeforeQuit) {
    std::vector<std::string> log;
    SdlPlatform platform(Options());
    int frame = 0;
    platform.Run([&] {
        auto* r = SceneObject::Create("r")->AddComponent<Recorder>();
        r->log = &log;
        r->onFrame = [&](int64_t) {
            ++frame;
            if (frame == 1) {
                // Seen by the event watch at once and again in the queue: still one of each.
                Push(SDL_APP_WILLENTERBACKGROUND);
                Push(SDL_APP_DIDENTERFOREGROUND);
            }
            if (frame == 3) Push(SDL_QUIT);
        };
    });
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "return", "pause", "quit"}));
}

TEST_F(SdlWindow, F12AndRequestsWriteScreenshots) {
    SdlPlatform platform(Options());
    const auto requested = dataFolder() / "asked.png";
    int frame = 0;
    platform.Run([&] {
        SceneObject::Create("r")->AddComponent<Recorder>()->onFrame = [&](int64_t) {
            if (++frame == 1) {
                SDL_Event key{};
                key.type = SDL_KEYDOWN;
                key.key.keysym.sym = SDLK_F12;
                SDL_PushEvent(&key);
                platform.RequestScreenshot(requested);
            }
            if (frame == 4) platform.Quit();
        };
    });
    EXPECT_TRUE(std::filesystem::is_regular_file(requested));
    EXPECT_TRUE(std::filesystem::is_regular_file(dataFolder() / "data" / "screenshots" / "screenshot-1.png"));
}

// A bot plays from inside boot by stepping frames itself; the loop carries on after it, and a
// window closed while it steps stops it and then the loop.
TEST_F(SdlWindow, BootCanStepFramesItselfUntilTheWindowCloses) {
    SdlPlatform platform(Options());
    EXPECT_THROW(platform.StepFrame(), SdlPlatformError);
    int updates = 0;
    int stepped = 0;
    int64_t framesAfterBoot = -1;
    const auto shot = dataFolder() / "stepped.png";
    platform.Run([&] {
        SceneObject::Create("r")->AddComponent<Recorder>()->onFrame = [&](int64_t) { ++updates; };
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(platform.StepFrame());
        platform.RequestScreenshot(shot);
        EXPECT_TRUE(platform.StepFrame());
        Push(SDL_QUIT);
        while (platform.StepFrame()) ++stepped;
        EXPECT_FALSE(platform.StepFrame());
        framesAfterBoot = Time::frameCount();
    });
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(stepped, 0);
    EXPECT_EQ(Time::frameCount(), framesAfterBoot);  // Run stepped nothing more once closed
    EXPECT_TRUE(std::filesystem::is_regular_file(shot));
    EXPECT_FALSE(platform.screenshotFailed());
}

}  // namespace
