// The running game as the developer's overlay shows it: the current game state, the level being
// played (its place in the list and the number the player sees), the time scale, and loading any
// level of the list.
#pragma once

#include <string>
#include <vector>

namespace orvo {

class GameView {
public:
    struct Facts {
        std::string state;    // the current game state's class, "" before there is one
        int levelIndex = -1;  // the current level's place in the list
        int levelNumber = 0;  // the number the player sees
        std::string levelId;  // "" while no level is set
        int levelCount = 0;
        float timeScale = 1;
    };

    static Facts Read();
    // The ids of the level list, in order.
    static std::vector<std::string> LevelIds();
    // Plays the level the player sees as number (from 1): the level system moves there and loads it.
    static void LoadLevelNumber(int number);
    // The game's time runs at scale (0 stops it).
    static void SetTimeScale(float scale);
};

}  // namespace orvo
