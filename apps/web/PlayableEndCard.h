// The playable's ending: once its last level is won and the won window has come up, a card over
// the game with the product's name and an install button that opens the full game's store page.
#pragma once

#include <string>

#include "engine/routine/Routine.h"

namespace engine {
class WebPlatform;
}
namespace orvo {
class GameWonEvent;
}

namespace house::web {

class PlayableEndCard {
public:
    // levelCount: the shown level numbers the playable plays (1 to levelCount). A store address
    // that is not an http(s) page throws std::invalid_argument: the button could open nothing.
    PlayableEndCard(engine::WebPlatform& platform, int levelCount, std::string storeUrl);
    ~PlayableEndCard();
    PlayableEndCard(const PlayableEndCard&) = delete;
    PlayableEndCard& operator=(const PlayableEndCard&) = delete;

    // Starts listening for wins; called inside the platform's context, once the game has booted.
    void Listen();
    // The install button's press: the store page, through the ad container when there is one.
    void Install();
    bool shown() const { return _shown; }

private:
    void OnGameWon(const orvo::GameWonEvent& won);
    engine::Routine ShowAfterWonWindow();

    engine::WebPlatform& _platform;
    int _levelCount;
    std::string _storeUrl;
    bool _listening = false;
    bool _shown = false;
};

}  // namespace house::web
