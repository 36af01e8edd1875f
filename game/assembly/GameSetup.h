// Everything the game registers from its content before the first scene loads: a template per
// room and per house, the level scene, and the level list the level system plays.
//
//   auto levels = house::GameSetup::Register(content);   // then hand `levels` to the level system
#pragma once

#include <memory>

#include "framework/levels/AllLevels.h"
#include "game/content/GameContent.h"

namespace house {

class GameSetup {
public:
    // Registers "rooms/<name>" for every room, "houses/<name>" for every house and "scenes/Level",
    // and returns the level list made from the content's level records.
    static std::shared_ptr<orvo::AllLevels> Register(std::shared_ptr<const GameContent> content);
};

}  // namespace house
