// The ramp's rule on made-up measures: a list that follows it passes, and each way of breaking it
// is named.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/content/LevelRamp.h"

namespace {

using house::DoorHints;
using house::LevelMeasurement;
using house::LevelRamp;
using house::LevelRecord;

// Two lists with one index: entry i of each describes level i, and entry 0 is the spare level. A
// change of length must be made to both.
struct RampList {
    std::vector<LevelRecord> levels;
    std::vector<LevelMeasurement> measures;
};

// Forty levels after the spare one: expected wrong drops rising block by block, a breather after
// each new hardest level, the hardest at the end, and plain mats on 1, 2, 3 and 4 levels of the
// blocks of the second half.
RampList GoodRamp() {
    // The means of the blocks of five from level 1 on are 0, 0.42, 0.92, 1.40, 2.20, 3.76, 5.30
    // and 9.64. The three highest scores, 16, 11 and 10, stand at levels 40, 36 and 38, inside the
    // last third. Change a score only with these and the breathers in mind.
    const double scores[41] = {0,   0,   0,   0,   0,   0,   0,   0.3, 0.5, 0.8, 0.5, 1.0, 0.5, 1.3,
                               0.7, 1.1, 1.6, 0.9, 1.4, 2.0, 1.1, 2.4, 1.3, 3.0, 1.7, 2.6, 2.8, 4.6,
                               2.2, 3.2, 6.0, 3.0, 5.0, 8.0, 3.5, 7.0, 11,  6.2, 10,  5.0, 16};
    // By block: 23; then 27 and 30; then 32, 33 and 35; then 36, 37, 38 and 40. None lies in
    // levels 1-20, and no block has fewer than the one before.
    const int plain[] = {23, 27, 30, 32, 33, 35, 36, 37, 38, 40};
    RampList list;
    for (int i = 0; i <= 40; ++i) {
        LevelRecord level;
        level.id = "level-" + std::to_string(i);
        list.levels.push_back(level);
        LevelMeasurement m;
        // From 2 rooms at the start to 10 at level 40. With one tap per room, touches are a drag
        // and a tap each, hence twice the rooms.
        m.rooms = 2 + i / 5;
        m.fewestTaps = m.rooms;
        m.fewestTouches = 2 * m.rooms;
        m.expectedWrongDrops = scores[i];
        list.measures.push_back(m);
    }
    for (int i : plain) list.levels[static_cast<size_t>(i)].doorHints = DoorHints::Doors;
    // A tenth above the fair time, rounded up to whole seconds, lies within the allowed range. The
    // two time limit cases below rely on level 9 starting from an accepted limit.
    list.levels[9].seconds = static_cast<int>(std::ceil(LevelRamp::FairSeconds(list.measures[9]) * 1.1));
    return list;
}

TEST(LevelRamp, AListThatFollowsTheRulePasses) {
    RampList list = GoodRamp();
    EXPECT_EQ(LevelRamp::Check(list.levels, list.measures), std::vector<std::string>{});
}

// Each case makes one change to a good list and looks for the problem it should cause.
TEST(LevelRamp, NamesEachWayOfBreakingIt) {
    struct Case {
        const char* what;
        std::function<void(RampList&)> breakIt;
        // Only the beginning of the expected problem, so that a message may end in figures that
        // depend on the ramp's constants.
        std::string message;
    };
    auto score = [](RampList& l, int level, double s) {
        l.measures[static_cast<size_t>(level)].expectedWrongDrops = s;
    };
    // The changes are measured against GoodRamp's numbers. Level 12 at 0.90 exceeds 0.60, the most
    // allowed after level 11's 1.00. Taking plain mats from 36 and 37 leaves 38 and 40, 2 against
    // the 3 of the block before. Level 23 is the only plain one in its block. Cutting both lists
    // to 8 leaves 7 after the spare level.
    const Case cases[] = {
        {"a flat block",
         [&](RampList& l) {
             // The block's mean becomes 0, equal to that of levels 1-5. Standing still is a
             // failure too: the mean must rise.
             for (int i = 6; i <= 10; ++i) score(l, i, 0);
         },
         "levels 6-10: mean expected wrong drops 0.00 is not above the 0.00 of the block before"},
        {"no breather", [&](RampList& l) { score(l, 12, 0.9); },
         "level 11 'level-11' is the hardest yet (1.00) but level 12 'level-12' after it is not lighter (0.90, at most "
         "0.60)"},
        {"the hardest early", [&](RampList& l) { score(l, 20, 30); },
         "level 20 'level-20' is among the 3 hardest (30.00) but not in the last third (levels 27-40)"},
        {"plain mats in the first half", [](RampList& l) { l.levels[3].doorHints = DoorHints::Doors; },
         "level 3 'level-3' is in the first half, where the mats still show ids"},
        {"hints given back", [](RampList& l) { l.levels[36].doorHints = l.levels[37].doorHints = DoorHints::Ids; },
         "levels 36-40: 2 levels whose mats show only doors, fewer than the 3 of the block before"},
        {"no plain mats at first", [](RampList& l) { l.levels[23].doorHints = DoorHints::Ids; },
         "levels 21-25: no level's mats show only doors"},
        {"a time limit too loose", [](RampList& l) { l.levels[9].seconds = 500; },
         "level 9 'level-9': 500 s is not between"},
        {"a time limit too tight", [](RampList& l) { l.levels[9].seconds = 5; },
         "level 9 'level-9': 5 s is not between"},
        {"a measure cut short", [](RampList& l) { l.measures[4].complete = false; },
         "level 4 'level-4': too many states"},
        {"too short a list", [](RampList& l) { l.levels.resize(8), l.measures.resize(8); },
         "the list has 7 levels after the spare one; a ramp needs at least 10"},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, so that one change does not carry over into the next.
        RampList list = GoodRamp();
        c.breakIt(list);
        const std::vector<std::string> problems = LevelRamp::Check(list.levels, list.measures);
        std::string all;
        for (const auto& p : problems) all += "\n  " + p;
        bool found = false;
        // Matches at position 0, which makes it a test for a prefix. Other problems may stand
        // beside the expected one: a score of 30 at level 20 also lifts its block's mean to 7.18,
        // above the 2.20 of the block after it.
        for (const auto& p : problems) found = found || p.rfind(c.message, 0) == 0;
        EXPECT_TRUE(found) << c.what << "\n expected: " << c.message << "\n got:" << all;
    }
}

// The three inputs differ (4 rooms, 3 taps, 2 wrong drops), so a formula that mixed them up would
// give another sum.
TEST(LevelRamp, AFairTimeIsTheBotsPlayAndAPersonsMargin) {
    LevelMeasurement m;
    m.rooms = 4;
    m.fewestTaps = 3;
    m.expectedWrongDrops = 2;
    // One drag per room and one second count per tap. The bot makes no wrong drops, so the
    // expected 2 do not appear here.
    const double bot =
        LevelRamp::BOT_SECONDS_TO_WIN + 4 * LevelRamp::BOT_SECONDS_PER_DRAG + 3 * LevelRamp::BOT_SECONDS_PER_TAP;
    EXPECT_DOUBLE_EQ(LevelRamp::BotSeconds(m), bot);
    // A person's time is added on top of the bot's, not put in its place: looking, dragging and
    // tapping again at human pace, and a cost for each expected wrong drop.
    EXPECT_DOUBLE_EQ(LevelRamp::FairSeconds(m), bot + LevelRamp::LOOK_SECONDS + 4 * LevelRamp::HUMAN_SECONDS_PER_DRAG +
                                                    3 * LevelRamp::HUMAN_SECONDS_PER_TAP +
                                                    2 * LevelRamp::SECONDS_PER_WRONG_DROP);
}

}  // namespace
