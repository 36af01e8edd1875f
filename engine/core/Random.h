// The one source of uniform random numbers. It starts from a fixed seed after every process reset,
// so tests and headless runs are repeatable; a program that wants other draws on each launch seeds
// it once at start-up.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static constexpr uint32_t DefaultSeed = 5489u;

    static void SetSeed(uint32_t seed);
    static uint32_t Seed();

    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static float Range(float minInclusive, float maxExclusive);
};

}  // namespace engine
