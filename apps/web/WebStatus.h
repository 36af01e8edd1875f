// What the page may ask the game: Module.houseStatus() returns JSON with the shown level number,
// the level index, the game's state ("initial", "ready", "playing", "paused", "won", "failed")
// and, while a room waits in the tray, no finger is on the screen and every room is at rest, the
// finger's way that drops the next one of the level's solution in its place ("drag": start,
// lifted, target in CSS pixels of the canvas, and "turns", the taps it still needs first); once a
// level is won and its window's next button can be pressed, "next" is that button's middle. It
// only looks; it changes nothing.
#pragma once

#include <memory>
#include <string>

#include "game/content/GameContent.h"

namespace engine {
class WebPlatform;
}

namespace house::web {

class WebStatus {
public:
    WebStatus(engine::WebPlatform& platform, std::shared_ptr<const GameContent> content);

    // Makes Module.houseStatus call Text on this object.
    void Publish();
    std::string Describe() const;
    // Describe's text, kept until the next call.
    const char* Text();

private:
    engine::WebPlatform& _platform;
    std::shared_ptr<const GameContent> _content;
    std::string _text;
};

}  // namespace house::web
