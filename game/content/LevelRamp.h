// The rule the level list's difficulty follows, judged on each level's measure (LevelMeasure):
// levels are numbered as the player sees them, 1 to N (record 0 is the spare level and stands
// outside the ramp), and grouped in blocks of five (1-5, 6-10, ...).
//
// - Rising on the whole: each block's mean expected wrong drops is above the block before's.
// - A lighter level after each hard one: a level harder than every level before it (and with at
//   least one expected wrong drop) is followed by one with at most BREATHER times its score.
// - The hardest in the last third: the HARDEST_COUNT highest scores all lie in levels past 2N/3.
// - Hints withdrawn step by step: every level of the first half shows ids; from the first block
//   of the second half on, each block has at least as many levels whose mats show only doors as
//   the block before, the first such block at least one and the last block more than the first.
// - Timed levels tight but fair: the time limit lies between FairSeconds and TIGHT times it.
#pragma once

#include <string>
#include <vector>

#include "game/content/LevelMeasure.h"
#include "game/content/LevelRecord.h"

namespace house {

class LevelRamp {
public:
    static constexpr int BLOCK = 5;
    static constexpr double BREATHER = 0.6;
    static constexpr int HARDEST_COUNT = 3;
    static constexpr double TIGHT = 1.25;

    // What the headless bot takes for the level's fewest touches, from its first touch to the won
    // state (judging the last drop and the end sequence included), fitted to its plays of the
    // shipped levels with room to spare: scrolling the tray to a room adds up to about 3 s.
    static constexpr double BOT_SECONDS_TO_WIN = 1.5;
    static constexpr double BOT_SECONDS_PER_DRAG = 1.0;
    static constexpr double BOT_SECONDS_PER_TAP = 0.3;
    // What a person needs beyond the bot: a look at the board before the first touch, finding the
    // room and aiming its drag, deciding a turn, and dropping a room wrongly, seeing it gray and
    // lifting it back.
    static constexpr double LOOK_SECONDS = 5;
    static constexpr double HUMAN_SECONDS_PER_DRAG = 2.5;
    static constexpr double HUMAN_SECONDS_PER_TAP = 0.7;
    static constexpr double SECONDS_PER_WRONG_DROP = 4;

    // The bot's shortest play of the level.
    static double BotSeconds(const LevelMeasurement& m);
    // The bot's shortest play plus a person's margin: the least time limit that is fair.
    static double FairSeconds(const LevelMeasurement& m);

    // levels[i] and measures[i] are the records and measures of the whole list, record 0 included.
    // Returns one line per broken rule; empty when the ramp holds.
    static std::vector<std::string> Check(const std::vector<LevelRecord>& levels,
                                          const std::vector<LevelMeasurement>& measures);
};

}  // namespace house
