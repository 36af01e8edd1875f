// The game in a browser. The page (index.html) has mounted the data folder before main runs; main
// loads the content packed into the build, makes the web platform and boots the game, then
// returns: from there the browser's animation frames run the game for as long as the page lives.
//
// Built with HOUSE_PLAYABLE_LEVELS, it is the playable: those levels, then the end card with the
// install button (PlayableEndCard.h).
//
// The page can ask how the game stands through Module.houseStatus() (WebStatus.h): the level, the
// game's state and the finger's way for the next room, which the browser test plays by touch.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "WebStatus.h"
#ifdef HOUSE_PLAYABLE_LEVELS
#include "PlayableEndCard.h"
#endif
#include "apps/house/GameBoot.h"
#include "backends/web/WebPlatform.h"
#include "game/assembly/GameSetup.h"
#include "game/content/ContentLoader.h"

namespace {

constexpr const char* kContentDir = "/content";

}  // namespace

int main() {
    house::ContentLoadResult loaded = house::ContentLoader::Load(kContentDir);
    if (!loaded.Ok()) {
        for (const house::ContentProblem& problem : loaded.problems)
            std::fprintf(stderr, "%s\n", problem.ToString().c_str());
        std::fprintf(stderr, "house: the packed content has %zu problem(s); not starting\n", loaded.problems.size());
        return 1;
    }
    auto content = std::make_shared<const house::GameContent>(std::move(*loaded.content));
    try {
        engine::WebOptions options;
        options.productName = house::app::kProductName;
        options.contentDir = kContentDir;
        // Lives as long as the page: there is no end of the program to drop it at.
        auto* platform = new engine::WebPlatform(options);
        auto* status = new house::web::WebStatus(*platform, content);
        status->Publish();
        // The page has no ad network and no store review to ask: ads run in development mode and
        // the rating request after a win is logged, never shown over the game.
        house::GameSetup::Options boot;
        boot.privacyPolicyUrl = house::app::kPrivacyPolicyUrl;
        boot.publishing.developmentMode = true;
#ifdef HOUSE_PLAYABLE_LEVELS
        auto* card = new house::web::PlayableEndCard(*platform, HOUSE_PLAYABLE_LEVELS, house::app::kStorePageUrl);
        platform->Start([content, boot, card] {
            house::GameSetup::Boot(content, boot);
            card->Listen();
        });
#else
        platform->Start([content, boot] { house::GameSetup::Boot(content, boot); });
#endif
    } catch (const std::exception& e) {
        std::fprintf(stderr, "house: %s\n", e.what());
        return 1;
    }
    return 0;
}
