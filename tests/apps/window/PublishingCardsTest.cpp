// The desktop publishing cards drawn in the window: an interstitial ad over the first level and the
// rating card, each written as a picture (kept in the build folder for a person to look at) and
// read back for the card's colours where the card puts them. Run under a virtual X server by CTest;
// skipped where there is no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "backends/sdl/Picture.h"
#include "backends/sdl/SdlPlatform.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Orvo.h"
#include "framework/publishing/AdCard.h"
#include "framework/publishing/DesktopAdService.h"
#include "framework/publishing/DesktopReviewService.h"
#include "framework/publishing/FrameworkSystem.h"
#include "framework/publishing/RateUsHandler.h"
#include "framework/publishing/ReviewCard.h"
#include "framework/publishing/ShowInterstitialAdEvent.h"
#include "game/assembly/GameMoment.h"
#include "game/assembly/GameSetup.h"
#include "game/content/ContentLoader.h"
#include "support/WorldTest.h"

namespace {

using engine::sdl::Look;
using engine::sdl::Picture;

// Fixture for drawing the cards in a real window. Each skip or setup step happens before the test
// body, which needs a display, the data folder it takes from WorldTest and a folder to write its
// pictures in.
class PublishingCards : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp here, so the steps below do not run and gtest leaves out
        // the test body. Either variable is enough, for X11 or Wayland.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        WorldTest::SetUp();
        // Must be set before SDL opens its audio, so that a machine without a sound device can run
        // the test; the 1 replaces a value already set.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::filesystem::create_directories(HOUSE_TEST_PICTURES_DIR);
    }
};

// The colour of the middle of a card's part, named by its path under the card's root.
glm::vec3 ColourOf(const Picture& picture, engine::SceneObject& root, std::initializer_list<const char*> path,
                   glm::vec2 at) {
    // An empty path leaves the root itself as the part.
    engine::Transform* part = &root.transform();
    for (const char* name : path) part = part ? part->Find(name) : nullptr;
    // A colour channel is never negative, so a missing part gives a value no drawn pixel can have.
    if (!part) return glm::vec3(-1);
    // The cast is unchecked: the path must end at a UI part, one whose transform is a
    // RectTransform.
    return picture.Sample(engine::sdl::ScreenPointOnRect(static_cast<engine::ui::RectTransform&>(*part), at));
}

TEST_F(PublishingCards, AnInterstitialAndTheRatingCardAreDrawnOverTheGame) {
    house::ContentLoadResult loaded = house::ContentLoader::Load(HOUSE_TEST_CONTENT_DIR);
    ASSERT_TRUE(loaded.Ok());
    const auto content = std::make_shared<const house::GameContent>(std::move(*loaded.content));
    const std::filesystem::path pictures = HOUSE_TEST_PICTURES_DIR;
    const std::filesystem::path interstitial = pictures / "interstitial-card.png";
    const std::filesystem::path rating = pictures / "rate-us-card.png";
    // Pictures of an earlier run must go first: a file's existence is what tells shoot, and the
    // checks at the end, that this run wrote it.
    std::filesystem::remove(interstitial);
    std::filesystem::remove(rating);

    engine::SdlPlatform platform(
        engine::SdlOptions::Parse({"--windowed", "540x960", "--data-dir", (dataFolder() / "data").string(),
                                   "--content-dir", HOUSE_TEST_CONTENT_DIR}));
    // The test keeps its own pointers to the services it hands to the game, so it can ask them
    // which card is showing.
    auto ads = std::make_shared<orvo::DesktopAdService>();
    auto review = std::make_shared<orvo::DesktopReviewService>("https://store.example/house");
    platform.Run([&] {
        // A failed ASSERT returns from the lambda only. The destructor then still asks the
        // platform to quit, so Run can end.
        struct QuitAtEnd {
            engine::SdlPlatform& platform;
            ~QuitAtEnd() { platform.Quit(); }
        } quit{platform};
        house::GameSetup::Options options;
        options.publishing.adService = ads;
        options.publishing.reviewService = review;
        house::GameSetup::Register(content, options);
        engine::SceneManager::LoadScene(house::GameSetup::StartScene);
        // The condition is tested before each frame and once more after the last: with 10 frames,
        // up to 11 tests. A frame that reports false ends the wait as a failure.
        auto stepUntil = [&](const std::function<bool()>& condition, int frames) {
            for (int i = 0; i < frames && !condition(); ++i)
                if (!platform.StepFrame()) return false;
            return condition();
        };
        // The request is only noted here; the file appears while later frames are stepped, so this
        // waits up to 10 of them.
        auto shoot = [&](const std::filesystem::path& file) {
            platform.RequestScreenshot(file);
            return stepUntil([&] { return std::filesystem::exists(file); }, 10);
        };
        ASSERT_TRUE(stepUntil([] { return house::IsHappening(house::GameMoment::TrayShown); }, 600));

        // The pacing interval has passed on a level past the first.
        auto* bridge = orvo::Orvo::GetSystem<orvo::FrameworkSystem>();
        bridge->highestLevelNumber = 2;
        // Set back by exactly one interval: if Now were 500 and the interval 60, this would be
        // 440, and 60 would have passed when the event arrives.
        bridge->lastTimeInterstitialShown = orvo::FrameworkSystem::Now() - bridge->interstitialFrequency;
        orvo::ShowInterstitialAdEvent::Create().Send();
        // No frame is stepped after Send, so the card must already exist when the event returns.
        orvo::AdCard* ad = ads->ShowingCard();
        ASSERT_NE(ad, nullptr);
        platform.StepFrame();
        ASSERT_TRUE(shoot(interstitial));
        const Picture adPicture = Picture::Load(interstitial);
        EXPECT_TRUE(
            engine::sdl::LooksLike(Look::Blue, ColourOf(adPicture, ad->sceneObject(), {"Picture"}, {0.5f, 0.1f})));
        // A point close to the screen's corner, well away from the card's picture, shows how far
        // the backdrop reaches.
        EXPECT_TRUE(engine::sdl::LooksLike(Look::Exact, adPicture.Sample({8, 8}), {0.08f, 0.09f, 0.14f}))
            << "the backdrop covers the game";
        ad->Skip();
        // The ad must be gone before the rating card is asked for, so the second picture shows
        // that card alone.
        ASSERT_TRUE(stepUntil([&] { return ads->ShowingCard() == nullptr; }, 10));

        engine::FindObjectOfType<orvo::RateUsHandler>()->TryToShow();
        ASSERT_TRUE(stepUntil([&] { return review->ShowingCard() != nullptr; }, 10));
        orvo::ReviewCard* card = review->ShowingCard();
        platform.StepFrame();
        ASSERT_TRUE(shoot(rating));
        const Picture ratePicture = Picture::Load(rating);
        EXPECT_TRUE(engine::sdl::LooksLike(
            Look::Exact, ColourOf(ratePicture, card->sceneObject(), {"Panel"}, {0.05f, 0.5f}), {0.98f, 0.96f, 0.9f}));
        // The button's orange is matched as Look::Yellow, a kind of colour, while the panel above
        // is compared with an exact one.
        EXPECT_TRUE(engine::sdl::LooksLike(Look::Yellow,
                                           ColourOf(ratePicture, card->sceneObject(), {"Panel", "Rate"}, {0.1f, 0.2f})))
            << "the orange Rate button";
        EXPECT_FALSE(ratePicture.LooksBlank()) << "the game shows dimmed around the card";
        card->NotNow();
        platform.StepFrame();
    });
    // Checked outside the lambda, so these run even after an early return and tell which picture
    // was reached.
    EXPECT_TRUE(std::filesystem::exists(interstitial));
    EXPECT_TRUE(std::filesystem::exists(rating));
}

}  // namespace
