// The settings pop-up in the window: the mouse starts play and presses the play window's settings
// button; the pop-up's picture shows the switches on and off as the flags are; the mouse flips two
// switches, the program ends, and the next run of it opens the pop-up with the switches as left.
// The pictures stay in the test's working folder (settings-first.png, settings-again.png).
// Run under a virtual X server by CTest; skipped where there is no display.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "backends/sdl/Picture.h"
#include "backends/sdl/SdlPlatform.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Toggle.h"
#include "framework/audio/MusicSystem.h"
#include "framework/audio/SoundSystem.h"
#include "framework/audio/VibrationSystem.h"
#include "framework/core/Orvo.h"
#include "framework/popups/PopUpSystem.h"
#include "framework/popups/SettingsPanel.h"
#include "framework/popups/SettingsPopUp.h"
#include "game/assembly/GameMoment.h"
#include "game/assembly/GameSetup.h"
#include "game/content/ContentLoader.h"
#include "game/screens/ScreenLayout.h"
#include "support/TouchHelpers.h"
#include "support/WorldTest.h"

namespace {

constexpr int kHeight = 960;
using engine::sdl::Look;

std::shared_ptr<const house::GameContent> ShippedContent() {
    house::ContentLoadResult loaded = house::ContentLoader::Load(HOUSE_TEST_CONTENT_DIR);
    if (!loaded.Ok()) return nullptr;
    return std::make_shared<const house::GameContent>(std::move(*loaded.content));
}

// A left click at a screen point (pixels from the bottom-left), as SDL delivers one.
void PushClick(glm::vec2 screen, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(screen.x);
    e.button.y = kHeight - 1 - static_cast<int>(screen.y);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

// The flags as a run of the program saw them in its pop-up's switches.
struct SwitchState {
    bool vibration = false, sound = false, music = false;
};

// Where a switch stands on the screen: the middle of its track. The mark stands at the track's
// right end when on and at its left end when off.
struct SwitchSpot {
    glm::vec2 middle{0};
};

class SettingsPicture : public testing_support::WorldTest {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        WorldTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        content = ShippedContent();
        ASSERT_TRUE(content);
    }

    // One run of the program: play starts, the settings open and are pictured into `picture`;
    // then `flip` clicks the switches it wants. Returns what the switches showed on opening.
    std::optional<SwitchState> Run(const std::filesystem::path& picture, bool flip, std::array<SwitchSpot, 3>& spots) {
        std::optional<SwitchState> shown;
        engine::SdlPlatform platform(
            engine::SdlOptions::Parse({"--windowed", "540x960", "--data-dir", (dataFolder() / "data").string(),
                                       "--content-dir", HOUSE_TEST_CONTENT_DIR}));
        platform.Run([&] {
            struct QuitAtEnd {
                engine::SdlPlatform& platform;
                ~QuitAtEnd() { platform.Quit(); }
            } quit{platform};
            house::GameSetup::Register(content);
            engine::SceneManager::LoadScene(house::GameSetup::StartScene);
            auto stepUntil = [&](const std::function<bool()>& condition, int frames) {
                for (int i = 0; i < frames && !condition(); ++i)
                    if (!platform.StepFrame()) return false;
                return condition();
            };
            auto click = [&](glm::vec2 at) {
                PushClick(at, true);
                platform.StepFrame();
                PushClick(at, false);
                platform.StepFrame();
            };
            ASSERT_TRUE(stepUntil([] { return house::IsHappening(house::GameMoment::TrayShown); }, 600));
            click({270, 620});  // the first touch, on the sky above the house, starts play
            ASSERT_TRUE(stepUntil([] { return house::IsHappening(house::GameMoment::Playing); }, 300));
            auto* panel = engine::FindObjectOfType<orvo::SettingsPanel>();
            ASSERT_NE(panel, nullptr);
            const auto button = testing_support::ScreenMiddleOf(panel->sceneObject());
            ASSERT_TRUE(button);
            click(*button);
            auto* popUps = orvo::Orvo::GetSystem<orvo::PopUpSystem>();
            ASSERT_TRUE(stepUntil([&] { return popUps->IsVisible<orvo::SettingsPopUp>(); }, 120));
            orvo::SettingsPopUp* popUp = popUps->Get<orvo::SettingsPopUp>();
            shown = SwitchState{popUp->vibrationToggle->isOn(), popUp->soundToggle->isOn(), popUp->musicToggle->isOn()};
            engine::ui::Toggle* toggles[] = {popUp->vibrationToggle.Get(), popUp->soundToggle.Get(),
                                             popUp->musicToggle.Get()};
            for (size_t i = 0; i < 3; ++i)
                spots[i].middle = *testing_support::ScreenMiddleOf(toggles[i]->sceneObject());
            platform.RequestScreenshot(picture);
            platform.StepFrame();
            platform.StepFrame();
            if (flip) {
                click(spots[0].middle);  // vibration
                click(spots[1].middle);  // sound
                stepUntil([] { return false; }, 20);
            }
        });
        return shown;
    }

    // The track's colour beside the mark says on (the active green) or off (the gray).
    static void ExpectDrawn(const engine::sdl::Picture& picture, const SwitchSpot& spot, bool on, const char* what) {
        const glm::vec3 track = picture.Sample(spot.middle + glm::vec2(on ? -35 : 35, 0));
        const glm::vec3 mark = picture.Sample(spot.middle + glm::vec2(on ? 35 : -35, 0));
        const engine::Color expected = on ? house::ScreenLayout::Go : house::ScreenLayout::SwitchOff;
        EXPECT_TRUE(engine::sdl::LooksLike(Look::Exact, track, {expected.r, expected.g, expected.b}))
            << what << " track " << track.r << " " << track.g << " " << track.b;
        EXPECT_GT(mark.r + mark.g + mark.b, 2.4f) << what << ": the mark is near white";
    }

    std::shared_ptr<const house::GameContent> content;
};

TEST_F(SettingsPicture, TheSwitchesShowTheFlagsAndKeepThemAcrossARestart) {
    std::array<SwitchSpot, 3> spots{};
    const std::filesystem::path first = std::filesystem::absolute("settings-first.png");
    std::optional<SwitchState> before = Run(first, true, spots);
    ASSERT_TRUE(before);
    EXPECT_FALSE(before->vibration) << "vibration starts off";
    EXPECT_TRUE(before->sound);
    EXPECT_TRUE(before->music);
    const engine::sdl::Picture picture = engine::sdl::Picture::Load(first);
    ExpectDrawn(picture, spots[0], false, "vibration");
    ExpectDrawn(picture, spots[1], true, "sound");
    ExpectDrawn(picture, spots[2], true, "music");

    const std::filesystem::path again = std::filesystem::absolute("settings-again.png");
    std::optional<SwitchState> after = Run(again, false, spots);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->vibration) << "switched on in the first run";
    EXPECT_FALSE(after->sound) << "switched off in the first run";
    EXPECT_TRUE(after->music);
    const engine::sdl::Picture next = engine::sdl::Picture::Load(again);
    ExpectDrawn(next, spots[0], true, "vibration");
    ExpectDrawn(next, spots[1], false, "sound");
    ExpectDrawn(next, spots[2], true, "music");
}

}  // namespace
