// Checking the level list against the ramp's rule.
#include "game/content/LevelRamp.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace house {

// Judges a level list against the difficulty rules and returns the breaches as text. Check pairs
// records with measures by index and runs its rules one after another, collecting breaches instead
// of stopping at the first; only a list too short for two blocks ends it early. The ramp rules
// share one score, the expected wrong drops. The time rule rests on FairSeconds, which in turn
// builds on BotSeconds. Nothing is kept between calls.
double LevelRamp::BotSeconds(const LevelMeasurement& m) {
    return BOT_SECONDS_TO_WIN + m.rooms * BOT_SECONDS_PER_DRAG + m.fewestTaps * BOT_SECONDS_PER_TAP;
}

// With 4 rooms, 5 taps and 2 expected wrong drops the bot needs 1.5 + 4 + 1.5 = 7 s, and the
// person's margin adds 5 + 10 + 3.5 + 8, giving 33.5 s.
double LevelRamp::FairSeconds(const LevelMeasurement& m) {
    return BotSeconds(m) + LOOK_SECONDS + m.rooms * HUMAN_SECONDS_PER_DRAG + m.fewestTaps * HUMAN_SECONDS_PER_TAP +
           m.expectedWrongDrops * SECONDS_PER_WRONG_DROP;
}

std::vector<std::string> LevelRamp::Check(const std::vector<LevelRecord>& levels,
                                          const std::vector<LevelMeasurement>& measures) {
    std::vector<std::string> problems;
    // The shorter list sets the bound, so levels 1..n index both lists. Empty lists give -1, which
    // the next test turns away.
    const int n = static_cast<int>(std::min(levels.size(), measures.size())) - 1;  // levels 1..n
    if (n < 2 * BLOCK) {
        problems.push_back(
            fmt::format("the list has {} levels after the spare one; a ramp needs at least {}", n, 2 * BLOCK));
        return problems;
    }
    auto score = [&](int level) { return measures[static_cast<size_t>(level)].expectedWrongDrops; };
    auto name = [&](int level) { return fmt::format("level {} '{}'", level, levels[static_cast<size_t>(level)].id); };
    // Rounded up, so a short last block still counts: 12 levels make 3 blocks, the last being
    // 11-12.
    const int blocks = (n + BLOCK - 1) / BLOCK;
    auto blockRange = [&](int b) { return std::pair{b * BLOCK + 1, std::min(n, (b + 1) * BLOCK)}; };

    for (int level = 1; level <= n; ++level)
        if (!measures[static_cast<size_t>(level)].complete)
            problems.push_back(fmt::format("{}: too many states to measure", name(level)));

    // Rising on the whole.
    double previousMean = -1;
    for (int b = 0; b < blocks; ++b) {
        auto [first, last] = blockRange(b);
        double sum = 0;
        for (int level = first; level <= last; ++level) sum += score(level);
        const double mean = sum / (last - first + 1);
        // Equal means break the rule too. The first block has nothing before it and is not
        // compared.
        if (b > 0 && mean <= previousMean)
            problems.push_back(
                fmt::format("levels {}-{}: mean expected wrong drops {:.2f} is not above the {:.2f} of the "
                            "block before",
                            first, last, mean, previousMean));
        previousMean = mean;
    }

    // A lighter level after each hard one.
    double record = 0;
    for (int level = 1; level <= n; ++level) {
        const double s = score(level);
        // The record holds only earlier levels here, because it is raised after the test; a level
        // that merely ties it is not a new hardest. A score of 2.0 allows the next level at most
        // 1.2. The last level has no follower, and the check on n keeps score(level + 1) in range.
        if (s > record && s >= 1 && level < n && score(level + 1) > BREATHER * s)
            problems.push_back(
                fmt::format("{} is the hardest yet ({:.2f}) but {} after it is not lighter ({:.2f}, at most "
                            "{:.2f})",
                            name(level), s, name(level + 1), score(level + 1), BREATHER * s));
        record = std::max(record, s);
    }

    // The hardest in the last third.
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 1);
    // Stable, so among equal scores the earlier level ranks first and is the one held to the last
    // third.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return score(a) > score(b); });
    // Rounded down: 20 levels give 13, so the hardest must lie in 14-20.
    const int lastThird = (2 * n) / 3;
    for (int k = 0; k < HARDEST_COUNT && k < n; ++k)
        if (order[static_cast<size_t>(k)] <= lastThird)
            problems.push_back(
                fmt::format("{} is among the {} hardest ({:.2f}) but not in the last third (levels {}-{})",
                            name(order[static_cast<size_t>(k)]), HARDEST_COUNT, score(order[static_cast<size_t>(k)]),
                            lastThird + 1, n));

    // Hints withdrawn step by step.
    const int half = n / 2;
    for (int level = 1; level <= half; ++level)
        if (levels[static_cast<size_t>(level)].doorHints != DoorHints::Ids)
            problems.push_back(fmt::format("{} is in the first half, where the mats still show ids", name(level)));
    // The block holding level half + 1. With 23 levels half is 11 and the block is 11-15, of which
    // only 12-15 are counted below.
    int firstBlock = half / BLOCK, previous = -1, firstCount = 0, lastCount = 0;
    for (int b = firstBlock; b < blocks; ++b) {
        auto [first, last] = blockRange(b);
        int plain = 0;
        for (int level = std::max(first, half + 1); level <= last; ++level)
            plain += levels[static_cast<size_t>(level)].doorHints == DoorHints::Doors;
        if (b == firstBlock) {
            firstCount = plain;
            if (plain < 1)
                problems.push_back(
                    fmt::format("levels {}-{}: no level's mats show only doors", std::max(first, half + 1), last));
        } else if (plain < previous) {
            problems.push_back(
                fmt::format("levels {}-{}: {} levels whose mats show only doors, fewer than the {} of the "
                            "block before",
                            first, last, plain, previous));
        }
        previous = lastCount = plain;
    }
    // Blocks in between may stay level, but the ends must differ: counts of 1, 1, 2 pass while 1,
    // 1, 1 do not.
    if (lastCount <= firstCount)
        problems.push_back(
            fmt::format("the last block has {} levels whose mats show only doors, no more than the first "
                        "block of the second half ({})",
                        lastCount, firstCount));

    // Timed levels tight but fair.
    for (int level = 1; level <= n; ++level) {
        const int seconds = levels[static_cast<size_t>(level)].seconds;
        if (seconds <= 0) continue;
        const double fair = FairSeconds(measures[static_cast<size_t>(level)]);
        // For a fair time of 33.5 s the upper end is 41.875 s, so whole limits from 34 to 41 pass.
        // The message rounds inwards to show just those.
        if (seconds < fair || seconds > TIGHT * fair)
            problems.push_back(fmt::format("{}: {} s is not between the fair {:.0f} s and {:.0f} s", name(level),
                                           seconds, std::ceil(fair), std::floor(TIGHT * fair)));
    }
    return problems;
}

}  // namespace house
